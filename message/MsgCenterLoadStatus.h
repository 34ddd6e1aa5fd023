#ifndef MSGCENTERLOADSTATUS_H
#define MSGCENTERLOADSTATUS_H

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QMovie;
class QScrollArea;

// What a list shows while its data is fetched, after fetching failed, or when it is empty.
enum eLoadStatus { eLoading = 0, eLoadFailed = 1, eNoData = 2 };

// A white panel standing in for a list: an animated picture above a short text. In the failed
// state the text carries a "点击刷新" link delivered to the parent's onLinkClicked(QString).
class MsgCenterLoadStatus : public QWidget
{
    Q_OBJECT
public:
    explicit MsgCenterLoadStatus(QWidget *parent = nullptr, bool retry = false);

    void setLoadingStatus();
    void setLoadFailedStatus();
    void setNoDataStatus(const QString &text = QString());
    void setLoadStatusStop();
    void setLoadingMovie(const QString &file);
    void setMovieSize(const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void playMovie(const QString &file);

    QString m_loadingMovie = QStringLiteral(":/res_login/test_net_load.gif");
    QMovie *m_movie = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_text = nullptr;
};

#endif // MSGCENTERLOADSTATUS_H
