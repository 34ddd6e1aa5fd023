#ifndef TRADERECEIVEGOODSWIDGET_H
#define TRADERECEIVEGOODSWIDGET_H

#include "TRBasicWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class MCombox;
class QLabel;
class QLineEdit;
class QTimer;

// The sent record of an address change, named by the keys it is sent under.
struct ReceiveModifyInfo_t
{
    QString orderCode, customerName, mobNum, phoneNum, zipCode, provinceCode, provinceName,
        cityCode, cityName, districtCode, districtName, townCode, townName, detailAddress;
};

// The receiver as the order came.
struct ReceiveOriginInfo_t
{
    QString customerName, mobNum, phoneNum, zipCode, provinceName, cityName, districtName, townName,
        detailAddress;
};

// The "收货信息" tab: receiver, phones and the four-level region of an order; a paid order's
// receiver can be changed and saved.
class TradeReceiveGoodsWidget : public TRBasicWidget
{
    Q_OBJECT
public:
    explicit TradeReceiveGoodsWidget(QWidget *parent = nullptr);
    ~TradeReceiveGoodsWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void setupUI(const QJsonObject &order) override;
    void saveModifyData() override;
    void restoreData() override;
    QJsonObject draft() const override;
    void applyDraft(const QJsonObject &draft) override;

    QTimer *hookTimer() const { return m_hookTimer; }

private slots:
    void setCityText(int index);
    void setDistrictText(int index);
    void setTownText(int index);
    void onLineChanged();
    void onComboxChanged();
    void ontextComboxChanged();

private:
    struct Level
    {
        QStringList names, shortNames, codes;
        void reset()
        {
            names.clear();
            shortNames.clear();
            codes.clear();
        }
        void append(const QString &name, const QString &code)
        {
            names.append(name);
            shortNames.append(name.left(2));
            codes.append(code);
        }
        // The province compares the whole text with the short names, the others its first two.
        int match(const QString &shown, bool wholeShort) const
        {
            const int byName = names.indexOf(shown);
            if (byName >= 0)
                return byName;
            return shortNames.indexOf(wholeShort ? shown : shown.left(2));
        }
    };

    void buildForm();
    void refill(MCombox *box, const Level &level, int index);
    bool linesChanged() const;
    bool regionChanged() const;
    void updateModified();
    void onAreasAnswer();
    void onTownsAnswer(const QJsonObject &reply);
    void onSaveAnswer(int error, const QJsonObject &reply);
    // Checks and sends the address shown; with previous, not when it is previous again.
    bool sendShown(const ReceiveModifyInfo_t *previous);
    void toast(bool ok, const QString &message);
    QString shownTown() const;

    QWidget *m_host = nullptr;
    QLineEdit *m_receiveMan = nullptr;
    QLineEdit *m_mobile = nullptr;
    QLineEdit *m_telephone = nullptr;
    QLineEdit *m_post = nullptr;
    QLineEdit *m_detail = nullptr;
    QLabel *m_postLabel = nullptr;
    MCombox *m_province = nullptr;
    MCombox *m_city = nullptr;
    MCombox *m_district = nullptr;
    MCombox *m_street = nullptr;
    QTimer *m_hookTimer = nullptr;

    QJsonObject m_order;
    QJsonArray m_areas;
    QJsonArray m_cities;
    QJsonArray m_districts;
    Level m_provinceLevel, m_cityLevel, m_districtLevel, m_townLevel;
    ReceiveModifyInfo_t m_modify;
    ReceiveOriginInfo_t m_origin;
    bool m_editable = false;
    // The number of the towns request asked last: only the towns of the district chosen last
    // fill the box.
    int m_townsAsk = 0;
    // One change in flight at a time; a press meanwhile is carried out when it is answered.
    bool m_saving = false;
    bool m_pressedAgain = false;
    bool m_savedSome = false;
};

#endif // TRADERECEIVEGOODSWIDGET_H
