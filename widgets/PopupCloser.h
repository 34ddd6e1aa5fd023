#ifndef POPUPCLOSER_H
#define POPUPCLOSER_H

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Asks to close a pop-up on a press outside it, on Escape, and when one of its anchors (the
// button or box that opens it) is hidden, as by a page change. It reads the program's own input
// events, so it needs neither a window manager nor the keyboard focus.
class PopupCloser : public QObject
{
    Q_OBJECT
public:
    // Lives as a child of the pop-up. Presses on an anchor are left to the anchor, which toggles.
    explicit PopupCloser(QWidget *popup, const QList<QWidget *> &anchors = {});
    ~PopupCloser() override;

signals:
    // Queued after the event that asked for it, once however many events ask.
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchInput(bool on);
    void requestClose();
    bool onAnchor(const QPoint &global) const;
    bool ownedByPopup(QObject *object) const;

    QWidget *m_popup;
    QList<QPointer<QWidget>> m_anchors;
    bool m_watching = false;
    bool m_pending = false;
};

#endif // POPUPCLOSER_H
