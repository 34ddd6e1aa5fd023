#ifndef TRADEMANAGERWAYBILLTEMPLATE_H
#define TRADEMANAGERWAYBILLTEMPLATE_H

#include "trade/kit/WaybillTempData.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QPushButton;
class WaybillTemplateWidget;

// The waybill template editor: the current template's form with its movable print items and a
// column of check boxes. Works on its own copy of the store's list and hands it back when hidden.
class TradeManagerWaybillTemplate : public QWidget
{
    Q_OBJECT
public:
    explicit TradeManagerWaybillTemplate(QWidget *parent = nullptr);
    ~TradeManagerWaybillTemplate() override;

    void setTemplateIndex(int index, bool ask);
    void editTemplateInfo(int index);
    bool deleteTemplateInfo(int index);
    void newAddTemplate();
    static float getPixelToDPimm(float px);
    static int getDPimmTopixel(float mm);

    WaybillTemplateWidget *canvas() const { return m_canvas; }
    const waybillTemplateListInfo &workingCopy() const { return m_list; }

signals:
    void newTempAdded(QString tempName);
    void tempNameChanged(QString name);
    void waybillLabelVisible(int index, bool visible);

public slots:
    QString onNotifyCloseMainTabClosed();

protected:
    void hideEvent(QHideEvent *event) override;

private slots:
    void onCheckBoxClicked(bool state);
    void onEditInfoChanged(templateEditInfo &editInfo);
    void onNewTemplateEditInfo(templateEditInfo &editInfo);
    void on_pushButton_save_clicked();
    void on_pushButton_revert_clicked();
    void onLabelWidgetHide(int index);

private:
    void buildForm();
    void initContorl();
    void handleTemplateChange();
    bool judgeWaybillTemplateChanged(int index);
    void setWaybillTemplateInfo(int index);
    void setWaybillLabelListState(const QVector<waybillLabelInfo> &labels);
    void setNewWaybillLabelParam(QVector<waybillLabelInfo> &labels, int height);
    QString saveNewExpressFormImage(const QString &path);
    void handBack();
    static QString saveFailureText(SavedFile::Outcome outcome);
    void report(const QString &element);
    void placeTickedItem(int index);

    waybillTemplateListInfo m_list;
    QList<QCheckBox *> m_boxes;
    WaybillTemplateWidget *m_canvas = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_revert = nullptr;
};

#endif // TRADEMANAGERWAYBILLTEMPLATE_H
