#ifndef CMTEXTBATCHTIPSWINDOW_H
#define CMTEXTBATCHTIPSWINDOW_H

#include "commodity/data/mainCommidityStr.h"
#include "commodity/kit/CMTipsBasicWindow.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QList>
#include <QMetaObject>
#include <QStringList>

class CMTableView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// What the title, merchant-code and selling-point dialogs share: the three edit modes 增加,
// 替换 and 覆盖, the preview table and the save through the batch saver.
class CMTextBatchTipsWindow : public CMTipsBasicWindow
{
    Q_OBJECT
public:
    enum Mode { AddMode, ReplaceMode, CoverMode };

    // The new value of one current value under the chosen mode and texts.
    struct Rule
    {
        Mode mode = AddMode;
        bool prefixOn = false;
        QString prefix;
        bool suffixOn = false;
        QString suffix;
        QString find;
        QString replaceWith;
        QString cover;
        QString apply(const QString &value) const;
    };

    explicit CMTextBatchTipsWindow(const QString &name, QWidget *parent = nullptr);

    virtual void setTableWidgetText(QList<mainCommidityStr> products);

    Rule currentRule() const;

signals:
    void sendUpdateDate(QList<mainCommidityStr> products);

protected slots:
    void addBtn_clicked();
    void replaceBtn_clicked();
    void coverBtn_clicked();
    void checkBoxPrefix_clicked(bool checked);
    void checkBoxSuffix_clicked(bool checked);
    virtual void savedNum(int num) = 0;

protected:
    // What sets one family member apart.
    struct Setup
    {
        QString title;
        int limit = 30;
        QString newValueLabel;
        // A title or a selling point is free text; a code is one value.
        SingleLinePaste::Kind paste = SingleLinePaste::Kind::OneValue;
        // The table: one column per header text; the last column stretches.
        QStringList header {QStringLiteral("序号"),
                            QStringLiteral("商品标题"),
                            QStringLiteral("当前值"),
                            QStringLiteral("修改后的值")};
        QList<int> widths {60, 220, 220};
    };
    void setupUi(const Setup &setup);
    // The title row of product index: [title, "number", index + 1, "productCode", code].
    QStringList productRow(int index) const;
    // One preview row per product, the current value from current (empty where it is null).
    void fillProductRows(QString mainCommidityStr::*current);

    // The title and selling-point dialogs: one field of the product record, saved for the
    // changed rows only.
    struct FieldEdit
    {
        QString mainCommidityStr::*field = nullptr;
        QString column; // the saver's column and the refresh key
        int limit = 0;
        QString overRangeText;
        // 否 on the over-range prompt closes the dialog instead of leaving it open.
        bool closeOnRefusal = false;
        // The field is required: a product left without a value is refused with this text.
        QString emptyText;
    };
    void applyFieldEdit(const QList<QStringList> &modified, const FieldEdit &edit);
    void fieldSavedNum(int num, const FieldEdit &edit);

    void widgetItemDisplayControl();
    void showSelectedCount();
    // Connects the saver's progress for this dialog's own save only.
    void connectSaver();
    void disconnectSaver();
    // The first saved products, marked modified, go out once.
    void reportSaved(const QList<int> &order);
    void finishSave(const QList<int> &order, const QStringList &refreshKeys);
    void cancelSave(const QList<int> &order);

    QList<mainCommidityStr> m_products;
    // Field edits: the product indexes that the accepted Apply changes, in product order.
    QList<int> m_changed;
    CMTableView *m_table = nullptr;
    int m_savedCount = 0;
    bool m_saving = false;
    bool m_reported = false;
    // The footer says why the last 保存 was refused.
    bool m_refusalShown = false;

    QRadioButton *addBtn = nullptr;
    QRadioButton *replaceBtn = nullptr;
    QRadioButton *coverBtn = nullptr;
    QCheckBox *checkBoxPrefix = nullptr;
    QCheckBox *checkBoxSuffix = nullptr;
    QLineEdit *prefixEdit = nullptr;
    QLineEdit *suffixEdit = nullptr;
    QLabel *findLabel = nullptr;
    QLineEdit *findEdit = nullptr;
    QLabel *replaceLabel = nullptr;
    QLineEdit *replaceEdit = nullptr;
    QLabel *newValueLabel = nullptr;
    QLineEdit *newValueEdit = nullptr;

private:
    QMetaObject::Connection m_savedConnection;
    QMetaObject::Connection m_failedConnection;
};

#endif // CMTEXTBATCHTIPSWINDOW_H
