#ifndef EXPRESSWIDGET_H
#define EXPRESSWIDGET_H

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QButtonGroup;
class QFrame;
class QJsonObject;
class QPropertyAnimation;
class QPushButton;
class QStackedLayout;

// The pop-up panel of the express picker: eight tabs by initial letter, the companies flagged
// as default on "常用", one scrolling page of group rows per tab.
class expressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit expressWidget(QWidget *parent = nullptr);

    // Whether the panel was built from a list without any company.
    bool isEmpty() const { return m_names.isEmpty(); }
    static bool storedListHasCompanies();
    int currentTab() const { return m_currentTab; }
    int indicatorOffset() const { return m_offset; }
    QPropertyAnimation *slideAnimation() const { return m_animation; }
    QStackedLayout *pageStack() const { return m_stack; }

signals:
    void signalExpressItemName(QString name, QString code);

public slots:
    void onbuttonClicked(int id);
    void onvalueChanged(const QVariant &value);
    void onClosedWindow();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildForm();
    void initControl();
    void setUpUi();
    void parseExpressObj(const QJsonObject &obj);
    QWidget *addItemModuleWidget(int id);
    QWidget *addLineWidget();

    QWidget *m_titleWidget = nullptr;
    QWidget *m_bodyWidget = nullptr;
    QList<QPushButton *> m_tabButtons;
    QList<QFrame *> m_dividers;
    QPushButton *m_closeBtn = nullptr;
    QMap<QString, QStringList> m_names;
    QMap<QString, QStringList> m_codes;
    QMap<int, QStringList> m_groups;
    QButtonGroup *m_tabGroup = nullptr;
    QPropertyAnimation *m_animation = nullptr;
    QStackedLayout *m_stack = nullptr;
    int m_offset = 0;
    int m_previousTab = 0;
    int m_currentTab = 0;
};

#endif // EXPRESSWIDGET_H
