#ifndef TRADETABWIDGET_H
#define TRADETABWIDGET_H

#include <QTabWidget>

class QPushButton;

// The order detail's tab widget with the refresh button and the sizing buttons at the right of
// its tab row. It keeps the pane state and shows the matching pair; the pane does the sizing.
class TradeTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    enum PaneState { Normal = 0, Minimised = 1, Maximised = 2 };

    explicit TradeTabWidget(QWidget *parent = nullptr);

    QPushButton *getRefreashBtn() const { return m_refreshBtn; }
    QPushButton *getmaxBtn() const { return m_maxBtn; }
    QPushButton *getminBtn() const { return m_minBtn; }
    QPushButton *getRestoreBtn() const { return m_restoreBtn; }
    int paneState() const { return m_state; }

    void updateBtnPosition();

signals:
    void refreashBtnClicked();
    void maxBtnClicked();
    void minBtnClicked();
    void restoreBtnClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initControl();
    void enterState(PaneState state);

    QPushButton *m_maxBtn = nullptr;
    QPushButton *m_minBtn = nullptr;
    QPushButton *m_restoreBtn = nullptr;
    QPushButton *m_refreshBtn = nullptr;
    int m_state = Normal;
};

#endif // TRADETABWIDGET_H
