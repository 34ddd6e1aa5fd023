#ifndef QCUSTOOLTIP_H
#define QCUSTOOLTIP_H

#include <QWidget>

#include <functional>

class QTimer;

namespace Ui {
class QCusToolTipClass;
}

// The short message shown at a screen point for a second or three; one exists at a time.
class QCusToolTip : public QWidget
{
    Q_OBJECT
public:
    enum TipType_e { WARING_TYPE = 0, VALID_TYPE = 1, ERROR_TYPE = 2 };
    // A failure stands this long at least, the longest a toast of the kit stands.
    static constexpr int FailureMs = 3000;

    // Toasts of different kinds take the screen in turn: one asked for while another is up
    // shows once that one has gone. A toast waiting again keeps only its latest show.
    static void showInTurn(QWidget *toast, const std::function<void()> &show);

    static QCusToolTip *getInstance();
    ~QCusToolTip() override;

    void setIconLabel(TipType_e type);
    void setText(const QString &text);
    int getLabeltextWidth();
    void setShowText(const QPoint &globalPos, int msec);
    void setShowText(const QPoint &globalPos, const QString &text, int msec);
    void setShowText(const QPoint &globalPos, const QString &text, int msec, TipType_e type);
    void setShadowVisible(bool visible);

    QTimer *displayTimer() const { return m_displayTimer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onDisplayTimeout();

private:
    QCusToolTip();
    void closeUnlessPointerInside();
    QRect globalRect() const;
    void fitHeightToText();

    Ui::QCusToolTipClass *ui;
    QTimer *m_displayTimer = nullptr;
    int m_type = -1;

    static QCusToolTip *s_instance;
};

#endif // QCUSTOOLTIP_H
