/*
 * A row widget whose height can be fixed by a direct call or through a slot that takes a QVariant,
 * which fits the valueChanged signal of a QVariantAnimation.
 */
#ifndef TRADEDYNATICITEM_H
#define TRADEDYNATICITEM_H

#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;

// One line of a logistics track: a time and a text.
class TradeDynaticItem : public QWidget
{
    Q_OBJECT
public:
    explicit TradeDynaticItem(QWidget *parent = nullptr);

    void setStatusTime(const QString &time);
    void setstatusContent(const QString &content);
    void setStatusTimeVisible(bool visible);
    void setCusfixSizeHeight(int height) { setFixedHeight(height); }
    int fixSizeHeight() const { return height(); }
    void initControl();
    QString statusTime() const;
    QString statusContent() const;

public slots:
    void onExpbtnClicked() { }
    // A variant that does not convert to a number gives 0, which collapses the row.
    void onvalueChanged(QVariant variant) { setFixedHeight(variant.toInt()); }

private:
    QLabel *m_time = nullptr;
    QLabel *m_content = nullptr;
    QPushButton *m_expBtn = nullptr;
};

#endif // TRADEDYNATICITEM_H
