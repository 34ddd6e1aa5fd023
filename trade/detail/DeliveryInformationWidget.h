#ifndef DELIVERYINFORMATIONWIDGET_H
#define DELIVERYINFORMATIONWIDGET_H

#include "DeliveryRecords.h"
#include "TRBasicWidget.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QCustomTableWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class QVBoxLayout;
class Ui_ContactlogisticsWidget;
class Ui_LogisticWidget;

// The order detail's "发货信息" tab: the lines still to deliver with the delivery form, and the
// delivered packages, of which the ones sent by logistics in the last day can be corrected
// through the trade manager's "保存".
class DeliveryInformationWidget : public TRBasicWidget
{
    Q_OBJECT
public:
    struct ModifyDelivery_t
    {
        int number = 0;
        QString companyCode;
        // The package's code as loaded, put back with its name by restoreData.
        QString loadedCompanyCode;
        QString loadedCompanyName;
        QString companyName;
        QString orderCode;
        QString loadedExpressNo;
        QString expressNo;
        QStringList lineNumbers;
        QStringList productCodes;
        QString result = QStringLiteral("N");
        QString errorMsg;
        QLineEdit *companyEdit = nullptr;
        QLineEdit *waybillEdit = nullptr;
    };

    explicit DeliveryInformationWidget(QWidget *parent = nullptr);
    ~DeliveryInformationWidget() override;

    void setupUI(const QJsonObject &order) override;
    bool canSave() const override { return !m_nothingShown; }
    void saveModifyData() override;
    void restoreData() override;
    QJsonObject draft() const override;
    void applyDraft(const QJsonObject &draft) override;

    const QList<ModifyDelivery_t> &packageRecords() const { return m_records; }
    QCustomTableWidget *deliverTable() const { return m_deliverTable; }
    // Whether a delivery or a save waits for the order server.
    bool isDelivering() const { return m_delivering; }
    bool isSaving() const { return m_saving; }
    static const int requestSpacingMs = 50;
    static const int refreshDelayMs = 1000;

signals:
    void signalSetCheckedStatus(bool checked);
    void setDeliverInfomationPage();

public slots:
    void onAllCheckedChanged(int state);
    void onItemClicked(QTableWidgetItem *item);
    void onContactlogisticsBtnClicked();
    void onLogisticClicked();
    void onSendBtnClicked();
    void onEditFininshed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initControl(const QJsonObject &order);
    QLabel *addTitleWidget(const QString &text);
    QWidget *addTableWidget(const QList<DeliveryInfo_t> &lines);
    QWidget *addDeliverGoodsTypeWidget();
    QFrame *addLineWidget();
    QTableWidget *addPackTableWidget(const QList<DeliveryInfo_t> &lines, ModifyDelivery_t &record);
    QWidget *addDeliverGoodsReadOnlyWidget(const QList<DeliveryInfo_t> &lines,
                                           ModifyDelivery_t &record);
    QCustomTableWidget *getTableWidget(int rows, int columns);
    void fillLineRows(QTableWidget *table, const QList<DeliveryInfo_t> &lines);

    void trackEdit(QLineEdit *edit);
    void recomputeModified();
    void sendNextChange();
    void handleDeliveryReply(int error, const QJsonObject &reply);
    void handleChangeReply(int index, int error, const QJsonObject &reply);
    bool startSave();
    void finishSave();
    // Each package's waybill and company as the page holds them.
    QList<QPair<QString, QString>> shownPackages() const;
    void setSendButtonsEnabled(bool enabled);
    QPoint sendTipPoint(int down) const;
    QPoint centredTipPoint(const QString &text) const;
    void showTip(const QPoint &at, const QString &text, int msec, int type);
    void reportClick(const QString &element);

    QVBoxLayout *m_contentLayout = nullptr;
    QWidget *m_hostWidget = nullptr;
    QCustomTableWidget *m_deliverTable = nullptr;
    QWidget *m_logisticWidget = nullptr;
    QWidget *m_contactWidget = nullptr;
    Ui_LogisticWidget *m_logisticUi = nullptr;
    Ui_ContactlogisticsWidget *m_contactUi = nullptr;
    QRadioButton *m_contactRadio = nullptr;
    QRadioButton *m_logisticRadio = nullptr;
    QMap<QLineEdit *, QPair<QString, QString>> m_watchedEdits;
    QList<ModifyDelivery_t> m_records;
    QList<QLineEdit *> m_watchedWaybills;
    QList<Ui_ContactlogisticsWidget *> m_packageForms;
    QList<Ui_LogisticWidget *> m_packageLogisticForms;

    // No line to deliver and no package: the page says so and has nothing to save.
    bool m_nothingShown = false;
    bool m_delivering = false;
    // A save sends one change at a time, each after the answer of the one before.
    bool m_saving = false;
    int m_nextChange = -1;
    bool m_pressedAgain = false;
    bool m_savedSome = false;
    QList<QPair<QString, QString>> m_sent;
    QTimer *m_spacing = nullptr;
};

#endif // DELIVERYINFORMATIONWIDGET_H
