#ifndef APPCENTERRECOMMANDITEM_H
#define APPCENTERRECOMMANDITEM_H

#include <QWidget>

class QLabel;
class QNetWorkLabel;
class QPushButton;

// One row of the app center's column "为你推荐".
class AppCenterRecommandItem : public QWidget
{
    Q_OBJECT
public:
    explicit AppCenterRecommandItem(QWidget *parent = nullptr);

    void setItemImg(const QString &url);
    void setItemTxt(const QString &text);
    void setItemAppId(const QString &id) { m_appId = id; }
    void setItemDetailUrl(const QString &url) { m_detailUrl = url; }
    void setItemBorderDownLine();

    QString appId() const { return m_appId; }
    QString text() const { return m_text; }

private slots:
    void on_pushButton_clicked();

private:
    QString m_appId;
    QString m_text;
    QString m_detailUrl;
    QNetWorkLabel *m_img = nullptr;
    QLabel *m_label = nullptr;
    QPushButton *m_button = nullptr;
};

#endif // APPCENTERRECOMMANDITEM_H
