#include "ZipReader.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

namespace {

quint32 u32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}
quint16 u16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

QByteArray inflateRaw(const QByteArray& packed, qsizetype size) {
    QByteArray out(size, Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

QMap<QString, QByteArray> readZip(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const qsizetype end = data.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > data.size())
        return {};
    QMap<QString, QByteArray> entries;
    qsizetype at = u32(data, end + 16);
    for (int i = 0, count = u16(data, end + 10); i < count; ++i) {
        if (at + 46 > data.size() || u32(data, at) != 0x02014b50)
            return {};
        const quint16 method = u16(data, at + 10);
        const quint32 packedSize = u32(data, at + 20);
        const quint32 size = u32(data, at + 24);
        const quint16 nameLength = u16(data, at + 28);
        const qsizetype local = u32(data, at + 42);
        const QString name = QString::fromUtf8(data.mid(at + 46, nameLength));
        at += 46 + nameLength + u16(data, at + 30) + u16(data, at + 32);

        const qsizetype start = local + 30 + u16(data, local + 26) + u16(data, local + 28);
        const QByteArray packed = data.mid(start, packedSize);
        entries.insert(name, method == 0 ? packed : inflateRaw(packed, size));
    }
    return entries;
}
