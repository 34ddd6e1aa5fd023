#ifndef EXPRESSEDITWIDGET_H
#define EXPRESSEDITWIDGET_H

#include <QLineEdit>

class QMenu;
class QPushButton;

// The express-company picker: a read-only edit whose drop button (or a left click) lists the
// companies of the stored express-company reply; a choice writes the name and keeps the code.
class ExpressEditWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit ExpressEditWidget(QWidget *parent = nullptr);

    void setNeedShowExpressWidget(bool need);
    QString getExpressCompanyCode() const { return m_code; }
    QPushButton *popButton() const { return m_popButton; }
    // The list as it was last opened, for the companies' owner to check.
    QMenu *popup() const { return m_popup; }

public slots:
    void onPopUpExpressWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *m_popButton = nullptr;
    QMenu *m_popup = nullptr;
    bool m_need = false;
    QString m_code;
};

#endif // EXPRESSEDITWIDGET_H
