#ifndef WEBLOADNOTICE_H
#define WEBLOADNOTICE_H

#include <QWidget>

class QLabel;
class QPushButton;

// The strip over the top of a web page that tells of its load: that it still loads, and why it
// ended without the whole page, with the way to try again.
class WebLoadNotice : public QWidget
{
    Q_OBJECT
public:
    enum class State { Hidden, Loading, Unfinished, Unanswered };

    explicit WebLoadNotice(QWidget *parent);

    void setState(State state);
    State state() const { return m_state; }
    QString text() const;

signals:
    // 重新加载 of a page that did not finish.
    void reloadClicked();

private:
    State m_state = State::Hidden;
    QLabel *m_text = nullptr;
    QPushButton *m_reload = nullptr;
    QPushButton *m_close = nullptr;
};

#endif // WEBLOADNOTICE_H
