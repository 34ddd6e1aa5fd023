#ifndef PLAYBGWIDGET_H
#define PLAYBGWIDGET_H

#include <QPointer>
#include <QWebEngineView>
#include <QWidget>

class QLabel;
class QMovie;

// The animation area of the legacy login's waiting page; it can also carry a local web page
// laid over the animation.
class PlayBgWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlayBgWidget(QWidget *parent = nullptr);
    ~PlayBgWidget() override;

    void init();
    void initWaiting();
    void setView();
    void setPlaySourcePath(const QString &path);
    void closePlayWidget();

    QWebEngineView *view() const { return m_view; }
    QLabel *waitingLabel() const { return m_label; }
    QMovie *movie() const { return m_movie; }

signals:
    void closePlay();
    void minPlay();
    void cancelLog();

private:
    QPointer<QWebEngineView> m_view;
    QLabel *m_label = nullptr;
    QMovie *m_movie = nullptr;
};

#endif // PLAYBGWIDGET_H
