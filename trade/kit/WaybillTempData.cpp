/*
 * Keeps the account's waybill templates in memory and moves them between an XML file and one
 * shared instance. The first getInstance loads the account's file, or the built-in one if that
 * cannot be read, and works out pixel positions from the stored millimetres. Callers fetch the
 * whole list, edit their copy and hand it back; saveNow writes it at once, and destroy writes what
 * is still pending, the selected position included. File paths are worked out anew at each use, so
 * destroy belongs before a change of the current user's folder.
 */
#include "WaybillTempData.h"

#include "PrintResources.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/SettingKeys.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QScreen>
#include <QXmlStreamWriter>

namespace {
// Guards the instance pointer, not the templates behind it: calls on the instance itself take no
// lock.
QMutex s_createLock;
WaybillTempData *s_instance = nullptr;

const QString kFileName = QStringLiteral("templeteInfo.xml");

// A missing or non-numeric number reads as 0.
int toInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

float toMillimetres(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? float(value) : 0.0f;
}

// The text of a child node as the reader counts them: elements by their text, comments and
// other nodes by their value.
QString nodeText(const QDomNode &node)
{
    return node.isElement() ? node.toElement().text() : node.nodeValue();
}

// Millimetres are the lasting values and pixels follow from them, so this has to run after the
// actual fields are set.
void setPixels(waybillLabelInfo &label, float dpi)
{
    label.x = WaybillTempData::mmToPixel(label.actualX, dpi);
    label.y = WaybillTempData::mmToPixel(label.actualY, dpi);
    label.width = WaybillTempData::mmToPixel(label.actualWidth, dpi);
    label.height = WaybillTempData::mmToPixel(label.actualHeight, dpi);
}
} // namespace

WaybillTempData *WaybillTempData::getInstance()
{
    QMutexLocker locker(&s_createLock);
    if (!s_instance) {
        s_instance = new WaybillTempData;
        // Loading happens under the lock, so a second thread waits for a filled store. QMutex is
        // not recursive here: nothing that load calls may come back through getInstance, or it
        // would block forever.
        s_instance->load();
    }
    return s_instance;
}

void WaybillTempData::destroy()
{
    WaybillTempData *store = nullptr;
    {
        // The pointer is detached under the lock and the files are written after it is released,
        // so the lock is not held during disk work. A pointer fetched earlier dangles after the
        // delete, and a later getInstance loads a new store.
        QMutexLocker locker(&s_createLock);
        store = s_instance;
        s_instance = nullptr;
    }
    if (!store)
        return;
    store->writeBack();
    delete store;
}

WaybillTempData::WaybillTempData() = default;
WaybillTempData::~WaybillTempData() = default;

void WaybillTempData::load()
{
    PrintResources::ensureLoaded();
    const float dpi = screenDpi();
    const QString path = templateFilePath();
    waybillTemplateListInfo info;
    if (!readXmlFile(path, info, dpi)) {
        // A file of the account that cannot be read is kept aside before the first write-back.
        m_accountFileBad = QFile::exists(path);
        info = waybillTemplateListInfo();
        readXmlFile(builtInFilePath(), info, dpi);
    }
    m_templateNames = info.templateNames;
    m_imageSaved = info.imageSaved;
    m_templates = info.templates;
    m_isModified = false;
    // Read after the templates are in place, because clampSelection needs their number.
    m_startSelected = readLastSelected();
    m_currentSelected = m_startSelected;
    clampSelection();
    // A clamped selection is not a change of the merchant's: nothing to write for it.
    m_startSelected = m_currentSelected;
}

void WaybillTempData::writeBack()
{
    // Compared with the position found at load, so a selection that was changed and then set back
    // costs no write.
    if (m_currentSelected != m_startSelected)
        writeLastSelected();
    if (m_isModified)
        writeToXmlFile();
}

// Writes the templates alone; a changed selection waits for writeBack. With nothing modified it
// reports Saved without touching the disk.
SavedFile::Outcome WaybillTempData::saveNow()
{
    if (!m_isModified)
        return SavedFile::Outcome::Saved;
    return writeToXmlFile();
}

void WaybillTempData::clampSelection()
{
    if (m_templates.isEmpty())
        m_currentSelected = 0;
    else
        m_currentSelected = qBound(0, m_currentSelected, m_templates.size() - 1);
}

waybillTemplateListInfo WaybillTempData::getWaybillTemplateList() const
{
    waybillTemplateListInfo info;
    info.isModified = m_isModified;
    info.templateNames = m_templateNames;
    info.imageSaved = m_imageSaved;
    info.templates = m_templates;
    return info;
}

void WaybillTempData::setWaybillTemplateList(waybillTemplateListInfo &info)
{
    // The caller's flag is taken over as it stands: an edited list must arrive with isModified
    // true, or saveNow and writeBack will skip it.
    m_isModified = info.isModified;
    m_templateNames = info.templateNames;
    m_imageSaved = info.imageSaved;
    m_templates = info.templates;
    const float dpi = screenDpi();
    for (waybillTemplateInfo &tmpl : m_templates)
        padLabels(tmpl, dpi);
}

QStringList WaybillTempData::getTemplateList() const
{
    return m_templateNames;
}

// A position outside the list gives a default template without the padded labels, so callers must
// check the label count before indexing.
waybillTemplateInfo WaybillTempData::templateAt(int position) const
{
    if (position < 0 || position >= m_templates.size())
        return {};
    return m_templates.at(position);
}

// The position is stored unchecked; load clamps whatever was written when it is read back.
void WaybillTempData::setCurrentSelectedTemp(int position)
{
    m_currentSelected = position;
}

int WaybillTempData::getDPimmTopixel(float mm)
{
    return mmToPixel(mm, screenDpi());
}

float WaybillTempData::getPixelToDPimm(float px)
{
    return pixelToMm(px, screenDpi());
}

int WaybillTempData::mmToPixel(float mm, float dpi)
{
    // The product in single precision, the rest in double: pixel values stay the same on every
    // machine of the same density.
    const float dots = dpi * mm;
    // Adding 0.5 before the cut to int rounds positive values to the nearest pixel. At 96 dpi, 10
    // mm gives 960 * 10 / 254 = 37.8, which becomes 38.
    return int(double(dots) * 10 / 254 + 0.5);
}

float WaybillTempData::pixelToMm(float px, float dpi)
{
    // The inverse, without rounding: 30 pixels at 96 dpi are 7.9375 mm, and mmToPixel turns that
    // back into 30.
    return float(double(px) * 254 / double(dpi) / 10);
}

float WaybillTempData::screenDpi()
{
    // Without a screen, 96 dpi keeps the conversions working and the division in pixelToMm away
    // from zero.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? float(screen->logicalDotsPerInch()) : 96.0f;
}

QString WaybillTempData::templateFolder()
{
    return CommonMethod::getInstance()->createCustomPath(
        {SettingKeys::folderOf(SettingKeys::File::WaybillTemplate)},
        CommonData::getInstance()->getCurUserDir());
}

QString WaybillTempData::templateFilePath()
{
    return templateFolder() + QLatin1Char('/') + kFileName;
}

QString WaybillTempData::builtInFilePath()
{
    return QStringLiteral(":/Resource/TradeManagerWindow/templeteInfo.xml");
}

bool WaybillTempData::isOwnPicturePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')))
        return false;
    // Accepts digits followed by a lower-case .jpg, such as 12.jpg, and nothing before or after;
    // a12.jpg and 12.JPG are turned down.
    static const QRegularExpression numbered(QStringLiteral("^[0-9]+\\.jpg$"));
    const QFileInfo info(path);
    if (!numbered.match(info.fileName()).hasMatch())
        return false;
    // Compared as absolute, cleaned folders: "..", "." and doubled slashes lead nowhere else.
    const QString folder = QDir::cleanPath(QFileInfo(templateFolder()).absoluteFilePath());
    const QString parent = QDir::cleanPath(info.absolutePath());
    if (parent != folder)
        return false;
    // A link in the folder could point anywhere.
    return !info.isSymLink();
}

// Wider than isOwnPicturePath: resource paths pass too, and a file in the template folder may have
// any name. The file must lie directly in that folder, since a subfolder gives a different parent
// path.
bool WaybillTempData::isAllowedBackground(const QString &path)
{
    if (path.startsWith(QLatin1String(":/")))
        return !path.contains(QLatin1String(".."));
    if (path.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QFileInfo(templateFolder()).absoluteFilePath());
    const QFileInfo info(path);
    return !info.isSymLink() && QDir::cleanPath(info.absolutePath()) == folder;
}

bool WaybillTempData::readXmlFile(const QString &path, waybillTemplateListInfo &out, float dpi)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return readXml(&file, out, dpi);
}

bool WaybillTempData::readXml(QIODevice *device, waybillTemplateListInfo &out, float dpi)
{
    QDomDocument document;
    if (!document.setContent(device->readAll(), false))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("WaybillTemplate"))
        return false;
    // Parsed into a local list and copied at the end, so a false return leaves the caller's list
    // as it was.
    waybillTemplateListInfo info;
    parseWaybillTemplateListInfo(root, info, dpi);
    out = info;
    return true;
}

void WaybillTempData::parseWaybillTemplateListInfo(const QDomElement &root,
                                                   waybillTemplateListInfo &out,
                                                   float dpi)
{
    out.imageSaved = toInt(root.attribute(QStringLiteral("imageSaved")));
    // Names come from the templates themselves; the file's TemplateList is not trusted.
    for (QDomElement list = root.firstChildElement(QStringLiteral("TemplateInfo")); !list.isNull();
         list = list.nextSiblingElement(QStringLiteral("TemplateInfo"))) {
        for (QDomElement element = list.firstChildElement(QStringLiteral("Template"));
             !element.isNull();
             element = element.nextSiblingElement(QStringLiteral("Template"))) {
            const waybillTemplateInfo tmpl = parseWaybillTemplateInfo(element, dpi);
            // Name and template are appended together, which keeps position i in both lists
            // pointing at the same template.
            out.templateNames.append(tmpl.name);
            out.templates.append(tmpl);
        }
    }
}

waybillTemplateInfo WaybillTempData::parseWaybillTemplateInfo(const QDomElement &element, float dpi)
{
    waybillTemplateInfo tmpl;
    tmpl.name = element.attribute(QStringLiteral("name"));
    tmpl.imageUrl = element.attribute(QStringLiteral("imageUrl"));
    tmpl.expressCompany = element.attribute(QStringLiteral("expressCompany"));
    tmpl.imageName = element.attribute(QStringLiteral("imageName"));
    tmpl.width = toInt(element.attribute(QStringLiteral("width")));
    tmpl.height = toInt(element.attribute(QStringLiteral("height")));
    for (QDomElement label = element.firstChildElement(QStringLiteral("label")); !label.isNull();
         label = label.nextSiblingElement(QStringLiteral("label")))
        tmpl.labels.append(parseWaybillLabelInfo(label, dpi));
    // Padding comes after the file's own labels, so those keep their places and the gaps are
    // filled behind them.
    padLabels(tmpl, dpi);
    return tmpl;
}

waybillLabelInfo WaybillTempData::parseWaybillLabelInfo(const QDomElement &element, float dpi)
{
    waybillLabelInfo label;
    label.index = toInt(element.attribute(QStringLiteral("index")));
    // The children count by position, whatever their names.
    const QDomNodeList children = element.childNodes();
    auto text = [&children](int i) {
        return i < children.size() ? nodeText(children.at(i)) : QString();
    };
    // Anything but an exact "yes" hides the item, a missing child included. A comment put first in
    // the label would shift the rest: it would be read as the show flag, and the real flag as
    // actualX.
    label.isShow = text(0) == QLatin1String("yes");
    label.actualX = toMillimetres(text(1));
    label.actualY = toMillimetres(text(2));
    label.actualWidth = toMillimetres(text(3));
    label.actualHeight = toMillimetres(text(4));
    setPixels(label, dpi);
    return label;
}

void WaybillTempData::padLabels(waybillTemplateInfo &tmpl, float dpi)
{
    // Every part indexes the fifteen items: a short list gets hidden items at the places a new
    // template gives them.
    for (int i = tmpl.labels.size(); i < WaybillItemCount; ++i) {
        waybillLabelInfo label;
        label.index = i;
        label.isShow = false;
        label.x = 0;
        // The rows start again after the printed items: with twelve of them, item 11 sits at 330,
        // item 12 back at 0 and item 14 at 60.
        label.y = 30 * (i % WaybillPrintedItemCount);
        label.width = 120;
        label.height = 25;
        label.actualX = 0;
        // Here millimetres come from pixels, the other way round from a parsed label. They must be
        // filled in because the file stores only them.
        label.actualY = pixelToMm(label.y, dpi);
        label.actualWidth = pixelToMm(label.width, dpi);
        label.actualHeight = pixelToMm(label.height, dpi);
        tmpl.labels.append(label);
    }
}

QByteArray WaybillTempData::writeXml(const waybillTemplateListInfo &info)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("WaybillTemplate"));
    xml.writeAttribute(QStringLiteral("imageSaved"), QString::number(info.imageSaved));
    xml.writeStartElement(QStringLiteral("TemplateList"));
    // The prefix goes by position, so the system templates must stay at the front of the list. It
    // does not pile up over repeated saves, as reading takes the plain name from each Template
    // element.
    for (int i = 0; i < info.templateNames.size(); ++i) {
        const QString prefix
            = i < WaybillSystemTemplateCount ? QStringLiteral("系统-") : QStringLiteral("自定义-");
        xml.writeTextElement(QStringLiteral("name"), prefix + info.templateNames.at(i));
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("TemplateInfo"));
    for (const waybillTemplateInfo &tmpl : info.templates) {
        xml.writeStartElement(QStringLiteral("Template"));
        xml.writeAttribute(QStringLiteral("name"), tmpl.name);
        xml.writeAttribute(QStringLiteral("imageUrl"), tmpl.imageUrl);
        xml.writeAttribute(QStringLiteral("expressCompany"), tmpl.expressCompany);
        xml.writeAttribute(QStringLiteral("imageName"), tmpl.imageName);
        xml.writeAttribute(QStringLiteral("width"), QString::number(tmpl.width));
        xml.writeAttribute(QStringLiteral("height"), QString::number(tmpl.height));
        for (const waybillLabelInfo &label : tmpl.labels) {
            xml.writeStartElement(QStringLiteral("label"));
            xml.writeAttribute(QStringLiteral("index"), QString::number(label.index));
            // These five elements must keep their order, because parseWaybillLabelInfo reads them
            // by position. Pixel fields are not written, so a moved label must have its actual
            // values updated or the move is lost at the next load.
            xml.writeTextElement(QStringLiteral("isShow"),
                                 label.isShow ? QStringLiteral("yes") : QStringLiteral("no"));
            xml.writeTextElement(QStringLiteral("actualX"), formatMillimetres(label.actualX));
            xml.writeTextElement(QStringLiteral("actualY"), formatMillimetres(label.actualY));
            xml.writeTextElement(QStringLiteral("actualWidth"),
                                 formatMillimetres(label.actualWidth));
            xml.writeTextElement(QStringLiteral("actualHeight"),
                                 formatMillimetres(label.actualHeight));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString WaybillTempData::formatMillimetres(float mm)
{
    // Six significant digits, no trailing zeros, never an exponent.
    QString text = QString::number(double(mm), 'g', 6);
    // 0.00001 first comes out as 1e-05, is redone as 0.000010 and trimmed to 0.00001. Trimming
    // stops at the decimal point, so 1000000 keeps its zeros. A tiny negative value can shrink to
    // -0, which is written as 0.
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(double(mm), 'f', 6);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

SavedFile::Outcome WaybillTempData::writeToXmlFile()
{
    const QString path = templateFilePath();
    if (m_accountFileBad && QFile::exists(path)) {
        const QString aside = path + QStringLiteral(".bad");
        // QFile::rename does not overwrite, so an earlier .bad file has to go first; just the
        // latest unreadable file is kept.
        QFile::remove(aside);
        QFile::rename(path, aside);
    }
    // Cleared so that later saves do not move aside the file this store has written.
    m_accountFileBad = false;
    // Written beside and renamed: a failed write leaves the old file whole.
    QString error;
    const SavedFile::Outcome outcome = SavedFile::save(
        path, writeXml(getWaybillTemplateList()), SavedFile::Place::ProgramData, &error);
    // After a failed write the templates stay marked as modified, so the next saveNow or writeBack
    // tries again.
    if (outcome == SavedFile::Outcome::Saved)
        m_isModified = false;
    else
        qWarning().noquote() << QStringLiteral("waybill templates not written: ") + error;
    return outcome;
}

int WaybillTempData::readLastSelected() const
{
    const SettingsFile settings(templateFolder() + QLatin1Char('/')
                                + SettingKeys::nameOf(SettingKeys::File::WaybillTemplate));
    // Text that is not a number selects the first template; load then clamps the position to the
    // list.
    return toInt(settings.value(SettingKeys::Key::LastWaybillTemplate).toString());
}

void WaybillTempData::writeLastSelected() const
{
    SettingsFile settings(templateFolder() + QLatin1Char('/')
                          + SettingKeys::nameOf(SettingKeys::File::WaybillTemplate));
    // What is stored is the position, not the name: if the order of the templates changes, the
    // same number means another template.
    settings.setValue(SettingKeys::Key::LastWaybillTemplate, m_currentSelected);
    settings.sync();
}
