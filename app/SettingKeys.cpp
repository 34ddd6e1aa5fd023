/*
 * Ties each settings file and key to its spelling and default through two tables, and reads and
 * writes INI values by enumerator instead of by text. entryOf() finds the row, and the small
 * SettingKeys functions return one column of it. SettingsFile wraps one QSettings and passes it
 * those paths and defaults. What is set counts as stored only once sync() returns true.
 */
#include "SettingKeys.h"

#include "SavedFile.h"

#include <QLatin1String>

namespace {

struct FileEntry
{
    SettingKeys::File file;
    const char *folder;
    const char *name;
};

const FileEntry kFiles[] = {
    {SettingKeys::File::TradePrint, "TradePrintInfo", "tradeprintinfo.ini"},
    {SettingKeys::File::PageInfo, "PageInfo", "commoninfo.ini"},
    {SettingKeys::File::WaybillTemplate, "WaybillTemplate", "template.ini"},
    {SettingKeys::File::TradeColumns, "", "trademanagerwidgethead.ini"},
    {SettingKeys::File::GoodsColumns, "", "commoditywidgethead.ini"},
};

struct KeyEntry
{
    SettingKeys::Key key;
    SettingKeys::File file;
    const char *path;
    // Its type shows what the value is meant to be. A value read from an INI file arrives as text,
    // so callers convert it (toBool(), toInt()) rather than test the variant's type.
    QVariant fallback;
};

using SettingKeys::File;
using SettingKeys::Key;

const KeyEntry &entryOf(Key key)
{
    // Built on the first call, since the QVariants are constructed at run time; the references
    // handed out stay valid as long as the table does.
    static const KeyEntry entries[] = {
        {Key::WaybillPrinter, File::TradePrint, "PrintInfo/DefaultOrderAddress", QString()},
        {Key::DeliveryListPrinter, File::TradePrint, "PrintInfo/DefaultDeliverAddress", QString()},
        {Key::WaybillTemplateName,
         File::TradePrint,
         "TradeOrderTmplate/DefaultTmplateOrder",
         QString()},
        {Key::WaybillTemplateIndex, File::TradePrint, "TradeOrderTmplate/DefaultTmplateOrderIndex", 0},
        {Key::WaybillOffsetLeft, File::TradePrint, "TradeOrderOffsetInfo/OrderdefaultLeft", false},
        {Key::WaybillOffsetUp, File::TradePrint, "TradeOrderOffsetInfo/OrderdefaultUp", false},
        {Key::WaybillOffsetAcross,
         File::TradePrint,
         "TradeOrderOffsetInfo/Orderdefaultlroffset",
         0.0f},
        {Key::WaybillOffsetDown, File::TradePrint, "TradeOrderOffsetInfo/Orderdefaultudoffset", 0.0f},
        {Key::DeliveryListOffsetLeft,
         File::TradePrint,
         "TradeOrderOffsetInfo/DeliverdefaultLeft",
         false},
        {Key::DeliveryListOffsetUp, File::TradePrint, "TradeOrderOffsetInfo/DeliverdefaultUp", false},
        {Key::DeliveryListOffsetAcross,
         File::TradePrint,
         "TradeOrderOffsetInfo/Deliverdefaultlroffset",
         0.0f},
        {Key::DeliveryListOffsetDown,
         File::TradePrint,
         "TradeOrderOffsetInfo/Deliverdefaultudoffset",
         0.0f},
        {Key::MergeOrders, File::PageInfo, "TradeMergeSet/merge", false},
        {Key::LastWaybillTemplate, File::WaybillTemplate, "Template/lastSelected", 0},
    };
    for (const KeyEntry &entry : entries) {
        if (entry.key == key)
            return entry;
    }
    // A Key without a row would end here, which is undefined behaviour in a release build: add the
    // row together with the enumerator.
    Q_UNREACHABLE();
}

const FileEntry &entryOf(File file)
{
    for (const FileEntry &entry : kFiles) {
        if (entry.file == file)
            return entry;
    }
    Q_UNREACHABLE();
}

} // namespace

QString SettingKeys::folderOf(File file)
{
    return QString::fromLatin1(entryOf(file).folder);
}

QString SettingKeys::nameOf(File file)
{
    return QString::fromLatin1(entryOf(file).name);
}

// With "/data", TradePrint gives "/data/TradePrintInfo/tradeprintinfo.ini"; TradeColumns has an
// empty folder and gives "/data/trademanagerwidgethead.ini", without a double slash.
QString SettingKeys::pathIn(const QString &dataFolder, File file)
{
    const QString folder = folderOf(file);
    return dataFolder + QLatin1Char('/') + (folder.isEmpty() ? QString() : folder + QLatin1Char('/'))
        + nameOf(file);
}

SettingKeys::File SettingKeys::fileOf(Key key)
{
    return entryOf(key).file;
}

QString SettingKeys::pathOf(Key key)
{
    return QString::fromLatin1(entryOf(key).path);
}

QVariant SettingKeys::fallbackOf(Key key)
{
    return entryOf(key).fallback;
}

QString SettingKeys::columnGroup()
{
    return QStringLiteral("userdefinelist");
}

SettingsFile::SettingsFile(const QString &path)
    : m_settings(path, QSettings::IniFormat)
{ }

QVariant SettingsFile::value(SettingKeys::Key key) const
{
    return m_settings.value(SettingKeys::pathOf(key), SettingKeys::fallbackOf(key));
}

// The key is not checked against the file that was opened: the path given to the constructor must
// be that of fileOf(key), or the value lands where no reader of the key looks.
void SettingsFile::setValue(SettingKeys::Key key, const QVariant &value)
{
    m_settings.setValue(SettingKeys::pathOf(key), value);
}

int SettingsFile::columnState(const QString &column) const
{
    // Column "price" is read from "userdefinelist/price"; an absent key and text that is no number
    // both give 0, hidden.
    return m_settings.value(SettingKeys::columnGroup() + QLatin1Char('/') + column, 0).toInt();
}

void SettingsFile::setColumnState(const QString &column, int state)
{
    m_settings.setValue(SettingKeys::columnGroup() + QLatin1Char('/') + column, state);
}

bool SettingsFile::sync()
{
    return SavedFile::settingsReached(m_settings);
}
