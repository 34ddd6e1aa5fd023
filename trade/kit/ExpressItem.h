#ifndef EXPRESSITEM_H
#define EXPRESSITEM_H

#include <QStringList>
#include <QWidget>

class QLabel;

// One group row of the express panel: the group title and its companies as buttons that wrap.
class ExpressItem : public QWidget
{
    Q_OBJECT
public:
    explicit ExpressItem(QWidget *parent = nullptr);

    void setExpressItemData(const QString &key, const QStringList &names, const QStringList &codes);
    QLabel *titleLabel() const { return m_numLabel; }

signals:
    void signalExpressItemName(QString name, QString code);

public slots:
    void onItemBtnClicked(bool checked);

private:
    QLabel *m_numLabel = nullptr;
    QWidget *m_rightWidget = nullptr;
};

#endif // EXPRESSITEM_H
