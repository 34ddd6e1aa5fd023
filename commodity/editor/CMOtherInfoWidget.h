/*
 * Holds the state behind a page where the user picks a freight template and shop categories, and
 * the save methods report whether those choices differ from the loaded product. The baselines are
 * not fields: they are dynamic properties, srcdata and srcid on the freight combo and assortCode
 * on the category tree. Templates and rules arrive through callbacks, so a choice that comes
 * before the template list waits in pendingFreightTemplateId. buildFreight and getTreeInfoWidget
 * create the combo and the tree, and have to run before saveFreight and saveCategories, which use
 * them without a check.
 */
#ifndef CMOTHERINFOWIDGET_H
#define CMOTHERINFOWIDGET_H

#include "CMBasicWidget.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

class CustomComboBox;
class LightTextBackBox;
class QCustomTableWidget;
class QCustomTreeWidget;
class QLimitTextEdit;
class QLineEdit;
class QNoKeyPressDateTimeEdit;
class QRadioButton;
class QTableWidgetItem;
class QTreeWidgetItem;
class QVBoxLayout;
struct shopCategoryListStr;

namespace Ui {
class CMOtherInfoWidget;
}

// The other information page: packing list, extraction mode, freight template, country of
// origin, after-sale service, shop categories and sale status.
class CMOtherInfoWidget : public CMBasicWidget
{
    Q_OBJECT
public:
    static constexpr int MaxPackingRows = 20;

    explicit CMOtherInfoWidget(QWidget *parent = nullptr);
    ~CMOtherInfoWidget() override;

    void setupUI(const QJsonObject &detail) override;
    int getSaveDataJsonOnject(QJsonObject &out, bool checkOnly) override;
    void updateData(const QString &key) override;

    CustomComboBox *freightComboBox() const { return freightCombo; }
    QCustomTreeWidget *categoryTreeWidget() const { return categoryTree; }
    QCustomTableWidget *packingTable() const { return m_packingTable; }

private slots:
    void onFrieightComboxIndexChanged(int index);
    void onStateChanged(bool checked);
    void onChildStateChanged(bool checked);
    void onserviceTextchanged();
    void onCategoryBoxTextChanged(const QString &text);
    void onClassiftSearchResult();

private:
    void onFreightTemplates(int err, const QJsonObject &object);
    void onFreightRules(int err, const QJsonObject &object);
    void initControl(const QJsonObject &detail);
    QWidget *titleRow(const QString &title, bool required, QWidget **label = nullptr);
    QCustomTableWidget *getTableWidget(int rows, int columns);
    QWidget *getTabInfoWidget(int rows, int columns, bool withHeader);
    QWidget *getTextEditWidget(const QString &text);
    void buildPackingList(const QJsonArray &list);
    void buildExtractMode(const QJsonObject &detail);
    void buildSaleStatus(const QJsonObject &detail);
    void addPackingDeleteButton(int row);
    void addPackingRow();
    void resizePacking(int delta);
    void flagNoresultItem(QTableWidgetItem *cell);
    void scrollTo(QWidget *row, int offset = 0);

    // Freight and categories.
    QWidget *buildFreight(const QJsonObject &detail);
    void fillFreightTable(QCustomTableWidget *table, const QJsonArray &rules);
    void setComboNormalStyle(bool red);
    QWidget *getTreeInfoWidget(const QString &assortCode);
    void addTreeChildData(QCustomTreeWidget *tree, const shopCategoryListStr &category);
    QList<QPair<QString, QString>> getTreeWidgetData() const;
    QString checkedCategoryPaths() const;
    // Returns 0 for no change, 1 for a change and -1 for an empty text. A typed name that matches
    // no template gives 1 with checkOnly and -1 without it.
    int saveFreight(QJsonObject &out, bool checkOnly, int &result);
    // The template the combo shows: its picked entry, or the first of a typed name; -1 for none.
    int chosenFreightIndex() const;
    int saveCategories(QJsonObject &out, bool checkOnly, int &result);
    void updateChoosers(const QString &key);

    Ui::CMOtherInfoWidget *ui;
    CustomComboBox *freightCombo = nullptr;
    QVBoxLayout *freightLayout = nullptr;
    QWidget *m_freightRow = nullptr;
    // Parallel to freightTemplateIds and to the combo's entries: position i means the same
    // template in all three, so they are refilled together.
    QStringList freightTemplateNames;
    QStringList freightTemplateIds;
    QCustomTreeWidget *categoryTree = nullptr;
    // Has an entry for a first-level box even when its list is empty, so contains() is enough to
    // recognise one.
    QMap<LightTextBackBox *, QList<LightTextBackBox *>> childBoxesOfParent;
    QMap<LightTextBackBox *, LightTextBackBox *> parentBoxOfChild;
    QMap<QTreeWidgetItem *, QTreeWidgetItem *> parentItemOfChild;
    // Both levels in tree order, each parent before its children; kLevelRole on the item tells
    // them apart.
    QList<QTreeWidgetItem *> categoryItems;
    QRadioButton *immediateRadio = nullptr;
    QRadioButton *warehouseRadio = nullptr;
    QRadioButton *scheduledRadio = nullptr;
    QRadioButton *loadedSaleRadio = nullptr;
    QNoKeyPressDateTimeEdit *saleDateEdit = nullptr;
    int packingRowCount = 0;
    QList<QTableWidgetItem *> packingNameItems;
    QList<QTableWidgetItem *> packingQtyItems;
    QLimitTextEdit *afterSaleEdit = nullptr;
    // Non-empty while an id from updateChoosers still waits for its template; onFreightTemplates
    // clears it once the id is found.
    QString pendingFreightTemplateId;
    QLineEdit *categorySearchEdit = nullptr;

    QCustomTableWidget *m_packingTable = nullptr;
    QWidget *m_packingRow = nullptr;
    QWidget *m_afterSaleRow = nullptr;
    // Keeps a second template list from connecting the combo again, which would send two rule
    // requests per choice.
    bool m_freightConnected = false;
    // The number of the newest freight-rule request; answers of earlier ones are dropped.
    int m_rulesRequest = 0;
};

#endif // CMOTHERINFOWIDGET_H
