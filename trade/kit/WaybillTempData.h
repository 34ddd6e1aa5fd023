#ifndef WAYBILLTEMPDATA_H
#define WAYBILLTEMPDATA_H

#include "app/SavedFile.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QDomElement;
class QIODevice;

// Every template carries exactly this many print items; only the first twelve are printed.
constexpr int WaybillItemCount = 15;
constexpr int WaybillPrintedItemCount = 12;
// The built-in file's templates come first in every list.
constexpr int WaybillSystemTemplateCount = 12;

// One print item of one template: its rectangle in screen pixels and, as the file keeps it, in
// millimetres on paper.
struct waybillLabelInfo
{
    bool isShow = false;
    int index = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float actualX = 0;
    float actualY = 0;
    float actualWidth = 0;
    float actualHeight = 0;
};

// One express company's form: its picture, its paper size in millimetres and its print items.
struct waybillTemplateInfo
{
    QString name;
    QString imageUrl;
    QString expressCompany;
    QString imageName;
    int width = 0;
    int height = 0;
    QVector<waybillLabelInfo> labels;
};

struct waybillTemplateListInfo
{
    bool isModified = false;
    QStringList templateNames;
    int imageSaved = 0;
    QVector<waybillTemplateInfo> templates;
};

// The parameter dialog's fields, as typed.
struct templateEditInfo
{
    QString expressCompany;
    QString name;
    QString imagePath;
    QString width;
    QString height;
};

// The current account's waybill templates ("WaybillTemplate/templeteInfo.xml" with the last
// selection in "template.ini"), written by a save and again, if changed, when the store is
// released.
class WaybillTempData : public QObject
{
    Q_OBJECT
public:
    static WaybillTempData *getInstance();
    // Writes back what changed, then deletes the store; the next getInstance reads the files again.
    static void destroy();

    waybillTemplateListInfo getWaybillTemplateList() const;
    void setWaybillTemplateList(waybillTemplateListInfo &info);
    QStringList getTemplateList() const;
    int templateCount() const { return m_templates.size(); }
    // A copy of the template at a position, or an empty template when there is none.
    waybillTemplateInfo templateAt(int position) const;

    // Writes the template file now when anything changed since it was last written (whole, or
    // the old file stays); a failure leaves the change to be written again.
    SavedFile::Outcome saveNow();

    void setCurrentSelectedTemp(int position);
    int getCurrentSelectedTemp() const { return m_currentSelected; }

    // Millimetres and screen pixels at the primary screen's logical dots per inch.
    static int getDPimmTopixel(float mm);
    static float getPixelToDPimm(float px);
    static int mmToPixel(float mm, float dpi);
    static float pixelToMm(float px, float dpi);
    static float screenDpi();

    // The account's template folder (created when missing), without a trailing "/".
    static QString templateFolder();
    static QString templateFilePath();
    static QString builtInFilePath();
    // A custom picture of the account: "<n>.jpg" directly inside the template folder.
    static bool isOwnPicturePath(const QString &path);
    // Backgrounds load only from the resources or from the account's template folder.
    static bool isAllowedBackground(const QString &path);

    // The file format, for the store and its tests. read fails (out untouched) on an unreadable
    // file, bad XML or a foreign root element.
    static bool readXmlFile(const QString &path, waybillTemplateListInfo &out, float dpi);
    static bool readXml(QIODevice *device, waybillTemplateListInfo &out, float dpi);
    static QByteArray writeXml(const waybillTemplateListInfo &info);
    static QString formatMillimetres(float mm);

private:
    WaybillTempData();
    ~WaybillTempData() override;

    void load();
    void writeBack();
    void clampSelection();
    static void
    parseWaybillTemplateListInfo(const QDomElement &root, waybillTemplateListInfo &out, float dpi);
    static waybillTemplateInfo parseWaybillTemplateInfo(const QDomElement &element, float dpi);
    static waybillLabelInfo parseWaybillLabelInfo(const QDomElement &element, float dpi);
    static void padLabels(waybillTemplateInfo &tmpl, float dpi);
    SavedFile::Outcome writeToXmlFile();
    int readLastSelected() const;
    void writeLastSelected() const;

    int m_startSelected = 0;
    int m_currentSelected = 0;
    bool m_isModified = false;
    bool m_accountFileBad = false;
    QStringList m_templateNames;
    int m_imageSaved = 0;
    QVector<waybillTemplateInfo> m_templates;
};

#endif // WAYBILLTEMPDATA_H
