/*
 * Declares a dialog that holds four category boxes, a brand box and a from/to pair of date edits,
 * each end with its own line edit and calendar. The first three category boxes have a change slot
 * each. The combo box helpers are static and take the box as an argument, so they need no dialog
 * instance.
 */
#ifndef CMEXPORTDIALOG_H
#define CMEXPORTDIALOG_H

#include "widgets/Rt9GridImage.h"

#include <QDialog>
#include <QString>
#include <QVariant>

class QComboBox;
class QCustomCalendarWidget;
class QDateEdit;
class QLineEdit;
class QPushButton;

// "自定义导出": a fourth-level category, a brand and a publish-time range for the export.
class cmExportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit cmExportDialog(const QString &name, QWidget *parent = nullptr);

    void init();
    static void
    initComboBox(QComboBox *box, int level, const QString &parentCode, const QString &placeholder);
    static void clearComboBox(QComboBox *box, const QString &placeholder);
    static void setComboBox(QComboBox *box, const QVariant &value);
    static void initBrandComboBox(QComboBox *box, const QString &placeholder);

    // Null until m_fromCalendar is set, as the member starts as nullptr; the same holds for
    // toCalendar.
    QCustomCalendarWidget *fromCalendar() const { return m_fromCalendar; }
    QCustomCalendarWidget *toCalendar() const { return m_toCalendar; }

signals:
    void closeWindow();

protected:
    // Qt calls this just for objects on which this dialog was installed as event filter; returning
    // true stops the event there.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // QDialog routes the Escape key here, so that way of leaving passes through this override too.
    void reject() override;

private slots:
    void brandslot(int index);
    void on_sysClose_clicked();
    void on_pushButton_cancel_clicked();
    void on_pushButton_export_clicked();
    void onFirstCategoryChanged();
    void onSecondCategoryChanged();
    void onThirdCategoryChanged();

private:
    void setupUi();
    void setupDates();

    QString m_name;
    bool m_firstChanged = false;
    QComboBox *m_first = nullptr;
    QComboBox *m_second = nullptr;
    QComboBox *m_third = nullptr;
    QComboBox *m_fourth = nullptr;
    QComboBox *m_brand = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_fromField = nullptr;
    QLineEdit *m_toField = nullptr;
    QCustomCalendarWidget *m_fromCalendar = nullptr;
    QCustomCalendarWidget *m_toCalendar = nullptr;
    QPushButton *m_export = nullptr;
    Rt9GridImage m_shadow;
};

#endif // CMEXPORTDIALOG_H
