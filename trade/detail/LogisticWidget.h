#ifndef LOGISTICWIDGET_H
#define LOGISTICWIDGET_H

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QPainter;

// Paints one package's logistics trace as a vertical track, the first step highlighted.
class LogisticWidget : public QWidget
{
    Q_OBJECT
public:
    LogisticWidget();

    void setExpressCompany(const QString &name) { m_company = name; }
    void setDeliverStatus(const QList<QPair<QString, QString>> &steps);
    const QList<QPair<QString, QString>> &steps() const { return m_steps; }
    bool hasNoData() const { return m_noData; }
    // The message painted instead of a trace, empty while a trace is shown.
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawText(QPainter &painter, const QString &message);

    QList<QPair<QString, QString>> m_steps;
    bool m_noData = true;
    QString m_company;
};

#endif // LOGISTICWIDGET_H
