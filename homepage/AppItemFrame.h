#ifndef APPITEMFRAME_H
#define APPITEMFRAME_H

#include <QFrame>
#include <QString>

class QLabel;
class QNetWorkLabel;

// A recently used app in the history pop-up: its icon and name; a click opens the app.
class AppItemFrame : public QFrame
{
    Q_OBJECT
public:
    explicit AppItemFrame(QWidget *parent = nullptr);

    void setDataInfo(const QString &name, const QString &code, int appType);
    void setLbl(const QString &iconUrl);
    QLabel *nameLabel() const { return m_name; }

signals:
    void itemInfo(QString name, QString code, int app_type);
    void itemClicked();
    void warningHint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QNetWorkLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
    QString m_itemName;
    QString m_code;
    int m_appType = 0;
};

#endif // APPITEMFRAME_H
