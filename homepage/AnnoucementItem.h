#ifndef ANNOUCEMENTITEM_H
#define ANNOUCEMENTITEM_H

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// One platform announcement.
struct AnnoucementInfo
{
    QString title;
    QString sendTime;
    QString linkUrl;
};

// A row of the announcement card: the title (cut to 65 % of the row) and its send time.
class AnnoucementItem : public QWidget
{
    Q_OBJECT
public:
    explicit AnnoucementItem(QWidget *parent = nullptr);

    void setItemContent(const AnnoucementInfo &info);
    QString title() const { return m_title; }
    QString shownTitle() const;

public slots:
    void onBtnClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUi();
    void elide();

    QPushButton *m_titleBtn = nullptr;
    QLabel *m_time = nullptr;
    QString m_link;
    QString m_title;
};

#endif // ANNOUCEMENTITEM_H
