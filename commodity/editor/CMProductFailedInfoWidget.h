#ifndef CMPRODUCTFAILEDINFOWIDGET_H
#define CMPRODUCTFAILEDINFOWIDGET_H

#include "CMBasicWidget.h"

#include <QList>
#include <QMap>
#include <QStringList>

class CMTableView;

namespace Ui {
class CMProductFailedInfoWidget;
}

// Why the open product's last upload failed: one row for the product, one per failed child.
// Read from the local goods once, or handed over by an upload the pane has just made.
class CMProductFailedInfoWidget : public CMBasicWidget
{
    Q_OBJECT
public:
    explicit CMProductFailedInfoWidget(QWidget *parent = nullptr);
    ~CMProductFailedInfoWidget() override;

    void setupUI(const QJsonObject &obj) override;
    void initControl(const QJsonObject &obj);
    void setTmpFailedData(const QJsonObject &detail,
                          const QString &reason,
                          const QMap<QString, QString> &childCmFail);

    CMTableView *table() const { return m_table; }

private:
    struct Rows
    {
        QList<QStringList> titles;
        QList<QStringList> codes;
        QList<QStringList> types;
        QList<QStringList> reasons;
        void
        add(const QString &title, const QString &code, const QString &type, const QString &reason)
        {
            titles << QStringList {title};
            codes << QStringList {code};
            types << QStringList {type};
            reasons << QStringList {reason};
        }
    };
    void showRows(const Rows &rows);

    Ui::CMProductFailedInfoWidget *ui;
    CMTableView *m_table = nullptr;
};

#endif // CMPRODUCTFAILEDINFOWIDGET_H
