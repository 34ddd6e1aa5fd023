#ifndef COMMONAPP_H
#define COMMONAPP_H

#include <QWidget>

class QLabel;
class QNetWorkLabel;

// A shortcut tile of the app center's row: the app's icon and its name.
class commonApp : public QWidget
{
    Q_OBJECT
public:
    explicit commonApp(QWidget *parent = nullptr);

    void setUi() { }
    void setAppContent(const QString &imageUrl, const QString &text);
    void setBackgroundColor(const QString &color);

    QString imageUrl() const { return m_imageUrl; }
    QLabel *nameLabel() const { return m_name; }
    QNetWorkLabel *iconLabel() const { return m_icon; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_imageUrl;
    QNetWorkLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
};

#endif // COMMONAPP_H
