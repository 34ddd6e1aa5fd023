#ifndef WAITDIALOG_H
#define WAITDIALOG_H

#include <QDialog>
#include <QPointer>

class QEventLoop;
class QLabel;
class QMovie;
class QThread;
class QTimer;

// The modal waiting box of a synchronous request. exec() waits until close(); the box itself
// appears only when the wait outlasts 2000 ms, so quick requests show nothing.
class WaitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WaitDialog(QWidget *parent = nullptr);
    ~WaitDialog() override;

    int exec() override;

    // Shows a box over parent until worker has finished (unseen for the first 2000 ms). The box
    // lives on the heap and is deleted after its loop; parent may die meanwhile.
    static void waitFor(QWidget *parent, QThread *worker);

    QTimer *showTimer() const { return m_showTimer; }
    QString text() const;

public slots:
    void canShow();
    bool close();
    void setText(QString text);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isBlockedInput(QObject *watched, QEvent *event) const;

    QLabel *m_pictureLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QMovie *m_movie = nullptr;
    QTimer *m_showTimer = nullptr;
    QPointer<QEventLoop> m_hiddenLoop;
    bool m_mayShow = true;
    bool m_closed = false;
};

#endif // WAITDIALOG_H
