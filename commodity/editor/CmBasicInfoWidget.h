#ifndef CMBASICINFOWIDGET_H
#define CMBASICINFOWIDGET_H

#include "CMBasicWidget.h"

#include <QList>
#include <QString>

class QLimitEdit;
class QNetWorkLabel;

namespace Ui {
class CmBasicInfoWidget;
}

// The basic information page: read-only facts and parameters, the editable title and selling
// point, the product pictures and the two videos.
class CmBasicInfoWidget : public CMBasicWidget
{
    Q_OBJECT
public:
    explicit CmBasicInfoWidget(QWidget *parent = nullptr);
    ~CmBasicInfoWidget() override;

    void setupUI(const QJsonObject &detail) override;
    int getSaveDataJsonOnject(QJsonObject &out, bool checkOnly) override;
    void updateData(const QString &key) override;

private:
    struct Entry
    {
        QWidget *widget;
        QString initial;
    };

    void initControl(const QJsonObject &detail);
    QWidget *getTabInfoWidget(const QJsonObject &detail);
    QWidget *getLineWidget(const QString &name,
                           const QString &labelText,
                           const QString &value,
                           int maxLength);
    QWidget *getIamgeInfoWidget(const QString &name, const QString &labelText, const QString &url);
    QWidget *getProductImageWidget(const QString &labelText,
                                   const QList<QString> &urls,
                                   const QList<QString> &names);
    void scrollToRow(QWidget *row);
    Entry *entryOf(QWidget *widget);

    Ui::CmBasicInfoWidget *ui;
    // The editing widgets in screen order with what each showed when built or reloaded.
    QList<Entry> initialValues;
    QWidget *m_pictureRow = nullptr;
};

#endif // CMBASICINFOWIDGET_H
