#ifndef MSGSUBOPTIONSITEM_H
#define MSGSUBOPTIONSITEM_H

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

class MsgCenterAnimationBtn;
class QCheckBox;
class QGridLayout;

// The options of an open category row: a check box per second-level type, a check-all box and
// the category's notification switch; it reports what the user changed.
class MsgSubOptionsItem : public QWidget
{
    Q_OBJECT
public:
    explicit MsgSubOptionsItem(QWidget *parent = nullptr);

    void addOneCheckBox(const QString &name, const QString &code, const QString &msgTypeId);
    // The changed types and, at the same positions, their flags: "1" subscribe, "0" not.
    QPair<QStringList, QStringList> getAllCheckBoxStatus() const;
    void setModeRadioButton(const QString &mode);
    void getRemindModeStatus(QString &status) const;
    bool isRemindModeChange() const;

    MsgCenterAnimationBtn *remindSwitch() const { return m_switch; }
    QCheckBox *checkAllBox() const { return m_checkAll; }

public slots:
    void onOneCheckStateChage(bool state);
    void onCheckAllStateChage(bool state);

private:
    struct Entry
    {
        QString msgTypeId;
        QString code;
        QCheckBox *box;
    };

    QGridLayout *m_grid = nullptr;
    QList<Entry> m_entries;
    QString m_remindMode;
    MsgCenterAnimationBtn *m_switch = nullptr;
    QCheckBox *m_checkAll = nullptr;
};

#endif // MSGSUBOPTIONSITEM_H
