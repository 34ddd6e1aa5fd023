#ifndef CENTREDPLACEMENT_H
#define CENTREDPLACEMENT_H

#include <QObject>

class QWidget;

// Keeps a dialog whose body grows after it shows centred on the primary screen's available area,
// wholly inside it, at the size its layout takes: placed again at every size it takes, and after
// every move made by someone else (a window manager placing a new window its own way, or telling
// of an older request after the dialog centred itself), until the merchant drags it or the
// program moves it itself.
class CentredPlacement : public QObject
{
    Q_OBJECT
public:
    // Watches the dialog from now on; it owns the placement.
    explicit CentredPlacement(QWidget *dialog);

    // Centres the dialog now, at the larger of its size and the one its layout asks for.
    void place();
    bool movedByMerchant() const { return m_movedByMerchant; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_dialog;
    bool m_movedByMerchant = false;
    bool m_placing = false;
    bool m_placedByProgram = false;
    // Against a window manager that keeps putting it back where it wants it.
    int m_recentred = 0;
};

#endif // CENTREDPLACEMENT_H
