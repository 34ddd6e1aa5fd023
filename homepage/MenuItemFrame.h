#ifndef MENUITEMFRAME_H
#define MENUITEMFRAME_H

#include <QFrame>
#include <QString>

class QLabel;

// A recently used menu in the history pop-up: an icon and the name; a press opens the menu.
// The pop-up's clear row is one of these that never gets data.
class MenuItemFrame : public QFrame
{
    Q_OBJECT
public:
    explicit MenuItemFrame(QWidget *parent = nullptr);

    void setDataInfo(const QString &name, const QString &code);
    QString code() const { return m_code; }
    QLabel *nameLabel() const { return m_name; }

    static QString normalStyle();
    static QString hoverStyle();

signals:
    void itemInfo(QString name, QString code);
    void itemClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isDeleteRow() const;

    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
    QString m_itemName;
    QString m_code;
};

#endif // MENUITEMFRAME_H
