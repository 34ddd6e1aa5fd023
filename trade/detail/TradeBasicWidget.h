#ifndef TRADEBASICWIDGET_H
#define TRADEBASICWIDGET_H

#include "TRBasicWidget.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <memory>

class QCustomTableWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QTDropDownButton;
class QTextEdit;
class QVBoxLayout;

// The "基本信息" tab: the order's header, lines and totals, the freight of an unpaid order and
// the seller remark with its colour flag, saved through the order API.
class TradeBasicWidget : public TRBasicWidget
{
    Q_OBJECT
public:
    explicit TradeBasicWidget(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void setupUI(const QJsonObject &order) override;
    void saveModifyData() override;
    bool hasUnsentEdits() const override;
    void restoreData() override;
    QJsonObject draft() const override;
    void applyDraft(const QJsonObject &draft) override;

    void initControl(const QJsonObject &order);
    QString freightTotal() const { return m_freightTotal; }
    QString currentFlag() const { return m_currentFlag; }
    QTDropDownButton *flagButton() const { return m_flagButton; }

    static const int remarkLimit = 500;

signals:
    void clicked();
    void receveinfoflag();

private slots:
    void openOutUrl();
    void openReturnFlagUrl(QString LineNumber);
    void openComplainFlagUrl(QString LineNumber);
    void OnEditChanged();
    void slotTextChanged();
    void onLabelClicked();

private:
    void addBasicInfoWidget();
    QCustomTableWidget *getTableInfoWidget(const QJsonObject &order);
    QWidget *getRemarkWidget(const QJsonObject &order);
    QLabel *getLineWidget(const QString &title, const QString &value);
    QWidget *getTransportFee(const QString &title, const QString &value);
    QFrame *getLineSpector(bool vertical);
    QWidget *getTextEditWidget(const QString &title, const QString &text);
    QWidget *getUrlLabelWidget(QWidget *parent, const QString &text, const QString &link);
    QWidget *returnStateWidget(QWidget *parent,
                               const QString &refund,
                               const QString &complaint,
                               const QString &lineNumber);
    void askAfterSale(const QString &lineNumber, const QString &type);
    void onFlagPicked(const QString &path);
    void showFlag(const QString &flag);
    QString freightText() const;
    QPoint toastPoint(int toastWidth) const;
    void showToast(bool ok, const QString &text);
    void showPairToast(bool freightOk,
                       const QString &freightText,
                       bool remarkOk,
                       const QString &remarkText);
    // One round of requests of "保存": what the page showed, what it sent and the answers.
    struct SaveRun
    {
        QString screenFee, screenRemark, screenFlag;
        bool freightAsked = false;
        bool remarkAsked = false;
        bool freightAnswered = false;
        bool remarkAnswered = false;
        // Given up by the time limit: the server may have applied it.
        bool freightUnanswered = false;
        bool remarkUnanswered = false;
        QJsonObject freightReply;
        QJsonObject remarkReply;
    };
    // Sends what differs from the saved values; with previous, not what previous sent again.
    bool startSave(const SaveRun *previous);
    // Reports a round once every change it sent has its answer.
    void dealinfoflag(const SaveRun &run);
    void finishSaves(const SaveRun &last);

    QWidget *m_host = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QJsonObject m_order;
    QString m_code;
    QLineEdit *m_freightEdit = nullptr;
    QString m_freightTotal;
    QString m_freightBaseline;
    QTextEdit *m_remarkEdit = nullptr;
    QMap<QString, QString> m_flagIcons;
    QString m_currentFlag;
    QLabel *m_flagLabel = nullptr;
    QTDropDownButton *m_flagButton = nullptr;
    // The last insertion into the remark, which alone may be cut back to the limit.
    int m_insertedAt = 0;
    int m_insertedCount = 0;
    // One round in flight at a time; a press meanwhile is carried out when it is answered.
    bool m_saving = false;
    bool m_pressedAgain = false;
    // What the save in flight sent, to tell edits typed after it.
    QString m_sentFee, m_sentRemark, m_sentFlag;
    bool m_savedSome = false;
};

#endif // TRADEBASICWIDGET_H
