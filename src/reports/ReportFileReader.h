#pragma once

#include "reports/ReportLayout.h"

#include <QDir>
#include <QString>
#include <QXmlStreamReader>

#include <memory>

class LineView;
class MemoView;
class PictureView;

// Reads a report file: an XML document whose sizes are in millimetres and
// font sizes in points.
//
//   <report>
//     <page paper="A4|Letter" orientation="portrait|landscape" left=".." top=".." right=".."
//     bottom=".."/> <band name=".."
//     type="PageHeader|ReportTitle|MasterHeader|GroupHeader|MasterData|
//                          GroupFooter|ReportSummary|PageFooter" height=".." visible="true|false"
//           condition="[FIELD]" (group headers) group="header name" (group footers)>
//       <memo name left top width height align="left|center|right" valign="top|middle|bottom"
//             wrap stretch font size bold italic underline color fill
//             frame="left,top,right,bottom|all" frame-width band-align="left|center|right"
//             visible decimals="digits for numbers"><text>Total: [TOTAL]</text></memo>
//       <picture name left top width height file="relative/or/absolute" align valign band-align>
//         base64 image data, when there is no file</picture>
//       <line name left top width height pen="points" color/>
//     </band>
//   </report>
class ReportFileReader {
public:
    // Fills layout; false with a message naming the file and line on failure.
    static bool read(const QString& fileName, ReportLayout& layout, QString* error);

private:
    explicit ReportFileReader(const QString& fileName);

    void readReport(ReportLayout& layout);
    void readPage(PageSetup& page);
    std::unique_ptr<ReportBand> readBand();
    std::unique_ptr<MemoView> readMemo();
    std::unique_ptr<PictureView> readPicture();
    std::unique_ptr<LineView> readLine();
    void readViewAttributes(ReportView& view);
    void checkNames(const ReportLayout& layout);

    double number(const char* name, double fallback);
    bool flag(const char* name, bool fallback);
    QString text(const char* name) const;
    Qt::Alignment alignment(const char* horizontal, const char* vertical);
    void fail(const QString& message);

    QDir m_folder;
    QXmlStreamReader m_xml;
};
