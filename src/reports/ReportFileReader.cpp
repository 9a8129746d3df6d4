/*
 * Reads a report layout from an XML file into a fresh ReportLayout and hands it over only when the
 * file parsed without error. readReport walks the page and band elements, each band reading its
 * memo, picture and line views, and checkNames then checks names and band kinds. Attribute helpers
 * turn text into numbers, flags and alignments, falling back to defaults; callers scale lengths
 * from millimetres by ReportUnits::PerMm. Every problem goes through fail, which records it as the
 * XML reader's error, so the whole result is rejected.
 */
#include "reports/ReportFileReader.h"

#include "reports/LineView.h"
#include "reports/MemoView.h"
#include "reports/PictureView.h"
#include "reports/ReportUnits.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

constexpr auto Element = QXmlStreamReader::StartElement;

// True when type is among types; used to tell the group bands from the kinds a report may have
// only once.
bool isOneOf(BandType type, std::initializer_list<BandType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

// Picture file attributes are resolved against the folder of the report file itself.
ReportFileReader::ReportFileReader(const QString& fileName)
    : m_folder(QFileInfo(fileName).absoluteDir()) {}

bool ReportFileReader::read(const QString& fileName, ReportLayout& layout, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    ReportFileReader reader(fileName);
    reader.m_xml.setDevice(&file);
    // Parsed into a fresh layout so a file that fails partway leaves the caller's layout
    // untouched.
    ReportLayout result;
    reader.readReport(result);
    // Both fail() messages and XML syntax errors appear here, with the reader's line at that
    // point.
    if (reader.m_xml.hasError()) {
        *error = QStringLiteral("%1, line %2: %3")
                     .arg(fileName)
                     .arg(reader.m_xml.lineNumber())
                     .arg(reader.m_xml.errorString());
        return false;
    }
    layout = std::move(result);
    return true;
}

void ReportFileReader::readReport(ReportLayout& layout) {
    if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("report"))
        return fail(QStringLiteral("This is not a report file."));
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("page"))
            readPage(layout.pageSetup());
        else if (m_xml.name() == QLatin1String("band")) {
            // readBand returns null for an unknown type after failing, so no band is added.
            if (std::unique_ptr<ReportBand> band = readBand())
                layout.addBand(std::move(band));
        } else
            fail(QStringLiteral("Unknown element <%1>.").arg(m_xml.name()));
    }
    if (!m_xml.hasError())
        checkNames(layout);
}

void ReportFileReader::readPage(PageSetup& page) {
    // A missing paper attribute means A4, and only Letter and A4 are known; an unknown name fails
    // before orientation or margins are read.
    const QString paper = text("paper");
    if (paper == QLatin1String("Letter"))
        page.paper = PageSetup::Paper::Letter;
    else if (paper.isEmpty() || paper == QLatin1String("A4"))
        page.paper = PageSetup::Paper::A4;
    else
        return fail(QStringLiteral("Unknown paper \"%1\".").arg(paper));
    // Any value other than "landscape", including a missing one, gives portrait.
    page.orientation = text("orientation") == QLatin1String("landscape") ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait;
    // Margins are in millimetres, 10 when missing, and are scaled to report units; for example,
    // left="25" gives 25·PerMm.
    page.margins = QMarginsF(number("left", 10), number("top", 10), number("right", 10),
                             number("bottom", 10)) *
                   ReportUnits::PerMm;
    // Any child elements are passed over unread; this moves past the end tag so the report loop
    // continues with the next sibling.
    m_xml.skipCurrentElement();
}

std::unique_ptr<ReportBand> ReportFileReader::readBand() {
    // A missing or unknown type fails and yields no band.
    const std::optional<BandType> type = bandTypeFromName(text("type"));
    if (!type) {
        fail(QStringLiteral("Unknown band type \"%1\".").arg(text("type")));
        return nullptr;
    }
    // Height is in millimetres, 0 when missing.
    auto band =
        std::make_unique<ReportBand>(*type, text("name"), number("height", 0) * ReportUnits::PerMm);
    band->setVisible(flag("visible", true));
    band->setRepeatsOnNewPage(flag("repeat", false));
    // The condition and group are kept as given, empty when missing; checkNames later checks that
    // a footer's group names a group header.
    band->setCondition(text("condition"));
    band->setGroupHeaderName(text("group"));
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("memo"))
            band->addView(readMemo());
        else if (m_xml.name() == QLatin1String("picture"))
            band->addView(readPicture());
        else if (m_xml.name() == QLatin1String("line"))
            band->addView(readLine());
        else
            fail(QStringLiteral("Unknown element <%1>.").arg(m_xml.name()));
    }
    return band;
}

std::unique_ptr<MemoView> ReportFileReader::readMemo() {
    auto memo = std::make_unique<MemoView>(text("name"));
    readViewAttributes(*memo);
    TextStyle& style = memo->style();
    // Font and colours change only when their attribute is present; otherwise the style's existing
    // value stands.
    if (m_xml.attributes().hasAttribute(QLatin1String("font")))
        style.fontFamily = text("font");
    style.pointSize = number("size", style.pointSize);
    // Bold, italic, underline and wrap become false when missing, whatever the style held before.
    style.bold = flag("bold", false);
    style.italic = flag("italic", false);
    style.underline = flag("underline", false);
    if (m_xml.attributes().hasAttribute(QLatin1String("color")))
        style.color = QColor(text("color"));
    if (m_xml.attributes().hasAttribute(QLatin1String("fill")))
        style.fill = QColor(text("fill"));
    // Alignment falls back to left and top when align or valign is missing.
    style.alignment = alignment("align", "valign");
    style.wordWrap = flag("wrap", false);
    style.frameWidth = number("frame-width", style.frameWidth);
    // frame is a comma-separated list such as "left, bottom". Sides add up, "all" sets all four
    // edges, and empty items are skipped.
    for (const QString& side : text("frame").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString s = side.trimmed();
        if (s == QLatin1String("all"))
            style.frame = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
        else if (s == QLatin1String("left"))
            style.frame |= Qt::LeftEdge;
        else if (s == QLatin1String("top"))
            style.frame |= Qt::TopEdge;
        else if (s == QLatin1String("right"))
            style.frame |= Qt::RightEdge;
        else if (s == QLatin1String("bottom"))
            style.frame |= Qt::BottomEdge;
        else
            fail(QStringLiteral("Unknown frame side \"%1\".").arg(s));
    }
    memo->setStretch(flag("stretch", false));
    // Decimals is -1 when missing, and the int conversion truncates a fractional value; for
    // example, "2.7" gives 2.
    memo->setDecimals(int(number("decimals", -1)));
    QStringList lines;
    // Each <text> child becomes one line, in order; any other child fails.
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("text"))
            lines.append(m_xml.readElementText());
        else
            fail(QStringLiteral("Unknown element <%1>.").arg(m_xml.name()));
    }
    memo->setLines(lines);
    return memo;
}

std::unique_ptr<PictureView> ReportFileReader::readPicture() {
    auto picture = std::make_unique<PictureView>(text("name"));
    readViewAttributes(*picture);
    picture->setAlignment(alignment("align", "valign"));
    const QString file = text("file");
    // The element text is read as base64 image data. readElementText also moves past the end tag,
    // and a child element inside the picture makes the reader report an error.
    const QByteArray data = QByteArray::fromBase64(m_xml.readElementText().trimmed().toLatin1());
    // A file attribute wins over embedded data. A file that will not load fails, while embedded
    // data that will not decode sets a null image without failing.
    if (!file.isEmpty()) {
        if (!picture->loadFile(m_folder.absoluteFilePath(file)))
            fail(QStringLiteral("The picture \"%1\" cannot be read.").arg(file));
    } else if (!data.isEmpty()) {
        picture->setImage(QImage::fromData(data));
    }
    return picture;
}

std::unique_ptr<LineView> ReportFileReader::readLine() {
    auto line = std::make_unique<LineView>(text("name"));
    readViewAttributes(*line);
    // Pen width is 1 when missing and is taken as given, not scaled from millimetres like lengths.
    line->setWidth(number("pen", 1));
    if (m_xml.attributes().hasAttribute(QLatin1String("color")))
        line->setColor(QColor(text("color")));
    // Moves past the line's end tag, passing over any children.
    m_xml.skipCurrentElement();
    return line;
}

void ReportFileReader::readViewAttributes(ReportView& view) {
    // All four box values are millimetres, 0 when missing, scaled to report units; for example,
    // width="40" gives 40·PerMm.
    constexpr double k = ReportUnits::PerMm;
    view.setRect(QRectF(number("left", 0) * k, number("top", 0) * k, number("width", 0) * k,
                        number("height", 0) * k));
    view.setVisible(flag("visible", true));
    // Set only when the attribute is given. With no vertical attribute, lookup returns AlignTop
    // for the vertical part, and the mask drops it, leaving only the horizontal flag.
    if (m_xml.attributes().hasAttribute(QLatin1String("band-align")))
        view.setBandAlignment(alignment("band-align", nullptr) & Qt::AlignHorizontal_Mask);
}

// Every band and view must be found by its name alone, and every group footer
// must close a group; a single band of each other kind makes the order clear.
void ReportFileReader::checkNames(const ReportLayout& layout) {
    QSet<QString> names;
    QSet<BandType> single;
    // Names compare ignoring case because they are stored upper-cased, so "Total" and "TOTAL"
    // clash; empty names are exempt.
    const auto addName = [&](const QString& name) {
        if (name.isEmpty())
            return;
        if (names.contains(name.toUpper()))
            fail(QStringLiteral("The name \"%1\" is used more than once.").arg(name));
        names.insert(name.toUpper());
    };
    for (const auto& band : layout.bands()) {
        addName(band->name());
        for (const auto& view : band->views())
            addName(view->name());
        // Group headers and footers may repeat; a second band of any other type, such as a second
        // page footer, fails.
        if (!isOneOf(band->type(), {BandType::GroupHeader, BandType::GroupFooter})) {
            if (single.contains(band->type()))
                fail(QStringLiteral("The report has more than one %1 band.")
                         .arg(bandTypeName(band->type())));
            single.insert(band->type());
        }
        if (band->type() == BandType::GroupFooter) {
            // The footer's group name must find a band, and that band must be a group header.
            const ReportBand* header = layout.findBand(band->groupHeaderName());
            if (!header || header->type() != BandType::GroupHeader)
                fail(QStringLiteral("The group footer \"%1\" names no group header.")
                         .arg(band->name()));
        }
    }
}

double ReportFileReader::number(const char* name, double fallback) {
    const QString value = text(name);
    if (value.isEmpty())
        return fallback;
    bool ok = false;
    const double result = value.toDouble(&ok);
    if (!ok)
        fail(QStringLiteral("The value \"%1\" of %2 is not a number.")
                 .arg(value, QLatin1String(name)));
    return ok ? result : fallback;
}

// Only the exact lowercase words true and false are accepted; "True" or "1" fails and gives the
// fallback.
bool ReportFileReader::flag(const char* name, bool fallback) {
    const QString value = text(name);
    if (value.isEmpty())
        return fallback;
    if (value == QLatin1String("true") || value == QLatin1String("false"))
        return value == QLatin1String("true");
    fail(QStringLiteral("The value \"%1\" of %2 is neither true nor false.")
             .arg(value, QLatin1String(name)));
    return fallback;
}

// A missing attribute gives an empty string, which the other helpers treat as absent.
QString ReportFileReader::text(const char* name) const {
    return m_xml.attributes().value(QLatin1String(name)).toString();
}

Qt::Alignment ReportFileReader::alignment(const char* horizontal, const char* vertical) {
    // Horizontal and vertical words share one table; each attribute's mask picks the words allowed
    // for it.
    static const QList<std::pair<QLatin1String, Qt::Alignment>> names{
        {QLatin1String("left"), Qt::AlignLeft},     {QLatin1String("center"), Qt::AlignHCenter},
        {QLatin1String("right"), Qt::AlignRight},   {QLatin1String("justify"), Qt::AlignJustify},
        {QLatin1String("top"), Qt::AlignTop},       {QLatin1String("middle"), Qt::AlignVCenter},
        {QLatin1String("bottom"), Qt::AlignBottom},
    };
    const auto lookup = [&](const char* attribute, Qt::Alignment fallback, Qt::Alignment mask) {
        const QString value = attribute ? text(attribute) : QString();
        if (value.isEmpty())
            return fallback;
        for (const auto& [name, flag] : names) {
            // A word for the wrong axis, such as valign="left", misses the mask and fails like an
            // unknown word.
            if (value == name && (flag & mask))
                return flag;
        }
        fail(QStringLiteral("Unknown alignment \"%1\".").arg(value));
        return fallback;
    };
    // The two results are joined; for example, align="right" with no valign gives AlignRight |
    // AlignTop.
    return lookup(horizontal, Qt::AlignLeft, Qt::AlignHorizontal_Mask) |
           lookup(vertical, Qt::AlignTop, Qt::AlignVertical_Mask);
}

// Only the first message is kept, since later failures leave the reader's error as it is, so the
// earliest problem is the one reported.
void ReportFileReader::fail(const QString& message) {
    if (!m_xml.hasError())
        m_xml.raiseError(message);
}
