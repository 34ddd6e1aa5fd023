#ifndef CMCLASSIFYTIPSWINDOW_H
#define CMCLASSIFYTIPSWINDOW_H

#include "CMBatchSaveTipsWindow.h"
#include "commodity/data/shopCategoryListStr.h"

#include <QMap>
#include <QPair>

class CMTableView;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

// Batch edit of shop categories: 替换 gives every product the ticked categories, 添加 appends
// those a product does not have yet.
class CMClassifyTipsWindow : public CMBatchSaveTipsWindow
{
    Q_OBJECT
public:
    using Category = QPair<QString, QString>; // text, code

    explicit CMClassifyTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTableWidgetData(const QList<mainCommidityStr> &products);
    QList<Category> getTreeWidgetData() const;

    // The codes and texts after adding the categories a product does not have yet. Codes
    // compare as whole tokens; empty elements are dropped.
    static QPair<QString, QString>
    added(const QString &codes, const QString &names, const QList<Category> &ticked);

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;

private slots:
    void onClassiftSearchResult();

private:
    // A first-level box was clicked: its second levels follow.
    void onStateChanged(QCheckBox *box, bool checked);
    // A second-level box was clicked: its first level is ticked when all its boxes are.
    void onChildStateChanged(QCheckBox *box, bool checked);
    void setupUi();
    QWidget *getTreeInfoWidget();
    void addTreeChildData(QTreeWidget *tree, const shopCategoryListStr &category);
    QList<QStringList> preview();
    void onSaverProgress(int num) override;

    CMTableView *m_table = nullptr;
    QTreeWidget *m_tree = nullptr;
    QLineEdit *searchEdit = nullptr;
    QRadioButton *replaceBtn = nullptr;
    QRadioButton *addBtn = nullptr;
    QMap<QCheckBox *, QList<QCheckBox *>> m_children;
    QMap<QCheckBox *, QCheckBox *> m_parents;
};

#endif // CMCLASSIFYTIPSWINDOW_H
