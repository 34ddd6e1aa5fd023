#ifndef EXPRESSEDITWIDGET_H
#define EXPRESSEDITWIDGET_H

#include <QLineEdit>

class QPushButton;
class expressWidget;

// The express-company picker: a read-only edit whose drop button (or a left click) opens the
// panel of the companies of the stored express-company reply; a choice writes the name and keeps
// the code.
class ExpressEditWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit ExpressEditWidget(QWidget *parent = nullptr);
    ~ExpressEditWidget() override;

    void setNeedShowExpressWidget(bool need);
    void delayPopupExpressWidget();
    QString getExpressCompanyCode() const { return m_code; }
    // Puts a known company back (a loaded or restored value) without opening the panel; the code
    // is stored before the text, as for a choice.
    void setExpressCompany(const QString &name, const QString &code);
    QPushButton *popButton() const { return m_popButton; }
    // The panel, null until the first opening.
    expressWidget *panel() const { return m_panel; }

public slots:
    void onPopUpExpressWidget();
    void onSignalExpressItemName(const QString &name, const QString &code);
    void hideExpressWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initControl();

    QPushButton *m_popButton = nullptr;
    expressWidget *m_panel = nullptr;
    bool m_need = false;
    QString m_code;
};

#endif // EXPRESSEDITWIDGET_H
