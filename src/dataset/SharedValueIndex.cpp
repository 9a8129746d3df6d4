/*
 * Maps byte keys to indices with open addressing. Key bytes are appended to one shared buffer, and
 * each slot keeps the key's hash, index, offset and length. Lookups probe linearly from the hash,
 * and the mask needs a power-of-two slot count. add keeps the table at most half full and refuses
 * keys past m_maxKeys.
 */
#include "dataset/SharedValueIndex.h"

#include <QHashFunctions>

#include <cstring>

quint32 SharedValueIndex::hashOf(QByteArrayView key) {
    return quint32(qHashBits(key.data(), std::size_t(key.size())));
}

qsizetype SharedValueIndex::slotOf(QByteArrayView key, quint32 hash) const {
    const qsizetype mask = qsizetype(m_slots.size()) - 1;
    // The loop always ends, because a free slot remains while the table is at most half full.
    for (qsizetype i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[std::size_t(i)];
        if (!slot.used)
            return i;
        if (slot.hash == hash && slot.keyLength == key.size() &&
            std::memcmp(m_keys.constData() + slot.keyStart, key.data(), slot.keyLength) == 0)
            return i;
    }
}

std::optional<quint32> SharedValueIndex::find(QByteArrayView key) const {
    const Slot& slot = m_slots[std::size_t(slotOf(key, hashOf(key)))];
    return slot.used ? std::optional<quint32>(slot.index) : std::nullopt;
}

bool SharedValueIndex::add(QByteArrayView key, quint32 index) {
    if (m_count >= m_maxKeys)
        return false;
    // For example, eight slots take four keys; the fifth gives 2*5 > 8, which doubles the table to
    // sixteen.
    if (2 * (m_count + 1) > qsizetype(m_slots.size()))
        grow();
    const quint32 hash = hashOf(key);
    Slot& slot = m_slots[std::size_t(slotOf(key, hash))];
    slot = Slot{hash, index, quint32(m_keys.size()), quint32(key.size()), true};
    m_keys.append(key);
    ++m_count;
    return true;
}

void SharedValueIndex::grow() {
    // Rehashing uses the stored hashes, so no key is hashed again.
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const qsizetype mask = qsizetype(m_slots.size()) - 1;
    for (const Slot& slot : old) {
        if (!slot.used)
            continue;
        qsizetype i = slot.hash & mask;
        while (m_slots[std::size_t(i)].used)
            i = (i + 1) & mask;
        m_slots[std::size_t(i)] = slot;
    }
}
