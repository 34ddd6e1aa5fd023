#ifndef SETTINGKEYS_H
#define SETTINGKEYS_H

#include <QSettings>
#include <QString>
#include <QVariant>

// The INI settings kept in the account's data folder, each file and key named once here: its
// folder and file, its group and key, and what it reads as when absent. The table stands on the
// ground floor so that every floor reads and writes through it (the column choosers' files are
// read by the widget kit and named by the pages above it). Files written by earlier versions
// rely on these spellings: never change one.
namespace SettingKeys {

enum class File {
    TradePrint, // the print dialogs' printers, template and offsets
    PageInfo, // the merge switch of the order lists
    WaybillTemplate, // the waybill template chosen last
    TradeColumns, // the order tables' column chooser
    GoodsColumns, // the goods table's column chooser
};
// The folder below the account's data folder that holds the file (empty for the data folder
// itself), and the file's name.
QString folderOf(File file);
QString nameOf(File file);
// The file's path in the account's data folder.
QString pathIn(const QString &dataFolder, File file);

enum class Key {
    WaybillPrinter,
    DeliveryListPrinter,
    WaybillTemplateName,
    WaybillTemplateIndex,
    WaybillOffsetLeft,
    WaybillOffsetUp,
    WaybillOffsetAcross,
    WaybillOffsetDown,
    DeliveryListOffsetLeft,
    DeliveryListOffsetUp,
    DeliveryListOffsetAcross,
    DeliveryListOffsetDown,
    MergeOrders,
    LastWaybillTemplate,
};
File fileOf(Key key);
// "group/key", as QSettings takes it.
QString pathOf(Key key);
QVariant fallbackOf(Key key);

// The column choosers' group: one value per column key, 1 shown and 0 hidden (also when absent).
QString columnGroup();

} // namespace SettingKeys

// One INI file, read and written through the table.
class SettingsFile
{
public:
    explicit SettingsFile(const QString &path);

    QVariant value(SettingKeys::Key key) const;
    void setValue(SettingKeys::Key key, const QVariant &value);
    // A column chooser's state of one column key.
    int columnState(const QString &column) const;
    void setColumnState(const QString &column, int state);
    // Writes what was set; false when the file could not be stored.
    bool sync();

private:
    QSettings m_settings;
};

#endif // SETTINGKEYS_H
