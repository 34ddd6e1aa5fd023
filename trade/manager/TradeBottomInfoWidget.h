#ifndef TRADEBOTTOMINFOWIDGET_H
#define TRADEBOTTOMINFOWIDGET_H

#include <QStringList>
#include <QWidget>

class CircleProgressLabel;
class QLabel;
class QPushButton;

// The order part of the bottom bar: when the orders were last updated, or that an update runs
// (with its animation and stop button) or failed.
class TradeBottomInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TradeBottomInfoWidget(QWidget *parent = nullptr);
    ~TradeBottomInfoWidget() override;

    void initControl();
    void setBottomtextLabel(const QString &text);
    void setProgressVisible(bool visible);
    QStringList getLastMainProductModifyTime();

private slots:
    void onPauseBtnClicked(bool checked);
    void onDataFinished(int status);

private:
    static QString latestText();
    QString failedText();
    QLabel *m_msg = nullptr;
    CircleProgressLabel *m_progress = nullptr;
    QPushButton *m_pause = nullptr;
};

#endif // TRADEBOTTOMINFOWIDGET_H
