#ifndef LOGSHADOW_H
#define LOGSHADOW_H

#include "widgets/Rt9GridImage.h"

#include <QPointer>
#include <QWidget>

class newLogWidget;

// The translucent window under the legacy login window that paints its soft border; exec()
// runs one login and answers 1 when the merchant is logged in.
class logShadow : public QWidget
{
    Q_OBJECT
public:
    explicit logShadow(QWidget *parent = nullptr);

    int exec();
    newLogWidget *logWidget() const { return m_log; }

signals:
    // The login window exists and is about to run; tests and hosts reach it here.
    void logWidgetCreated(newLogWidget *widget);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void raiseLog();

    Rt9GridImage m_grid;
    QPointer<newLogWidget> m_log;
};

#endif // LOGSHADOW_H
