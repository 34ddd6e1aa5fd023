/*
 * Fills a fixed grid with the saved accounts and rebuilds it whenever the account list changes.
 * LogAccountInfoInstance holds the accounts, and m_accounts is a copy taken at each rebuild.
 * Closing a cell removes its account there, sends a signal and rebuilds the grid.
 */
#include "AllIconWidget.h"

#include "LogAccountInfoInstance.h"
#include "RoundIconPixmap.h"

#include <QGridLayout>
#include <QLayoutItem>

namespace {
const int kRows = 2;
const int kColumns = 3;
const int kCellSize = 50;
const char kLogo[] = ":/Resource/NewFrameImg/img/qr_logo.png";
const char kPlus[] = ":/Resource/NewLogon/plus.png";
} // namespace

AllIconWidget::AllIconWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(320, 160);
    m_grid = new QGridLayout(this);
    upDateAllIconDate();
    connect(LogAccountInfoInstance::getInstance(),
            &LogAccountInfoInstance::sig_update_all_account,
            this,
            &AllIconWidget::upDateAllIconDate);
}

void AllIconWidget::upDateAllIconDate()
{
    m_accounts = LogAccountInfoInstance::getInstance()->getAccountInfo();
    // After a close this runs inside that cell's own click handler, so cells go later.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        if (QWidget *cell = item->widget()) {
            // deleteLater() leaves the old cell alive until control returns to the event loop, so
            // it is hidden at once to keep it from showing among the new cells.
            cell->hide();
            cell->deleteLater();
        }
        // takeAt() hands over the layout item but not its widget, so the two are freed separately.
        delete item;
    }
    if (m_accounts.isEmpty())
        updateWidget_NoData();
    else
        updateWidget_WithData();
}

void AllIconWidget::on_close_Round_Icon(QString account)
{
    LogAccountInfoInstance *accounts = LogAccountInfoInstance::getInstance();
    for (const account_data &entry : qAsConst(m_accounts)) {
        if (entry.account != account)
            continue;
        // The entry must still be in the copied list; an unknown account only causes a rebuild.
        accounts->removeAccount(account);
        accounts->sendSignal(2, account);
    }
    upDateAllIconDate();
}

void AllIconWidget::addAccountCell(int row, int column)
{
    auto *cell = new RoundIconPixmap(this, QString(), QLatin1String(kPlus));
    cell->setObjectName(QStringLiteral("add_account_cell"));
    cell->HideCloseBtn(true);
    m_grid->addWidget(cell, row, column);
}

void AllIconWidget::addBlankCell(int row, int column)
{
    auto *blank = new QWidget(this);
    blank->setFixedSize(kCellSize, kCellSize);
    m_grid->addWidget(blank, row, column);
}

void AllIconWidget::updateWidget_WithData()
{
    const int count = m_accounts.size();
    for (int k = 0; k < kRows * kColumns; ++k) {
        // Cells are filled row by row: k = 4 lands in row 1, column 1.
        const int row = k / kColumns;
        const int column = k % kColumns;
        // Four accounts take cells 0 to 3, the add cell is 4 and a blank fills 5. With six or more
        // accounts there is no add cell, and accounts after the sixth are not shown.
        if (k < count) {
            const QString account = m_accounts.at(k).account;
            auto *cell = new RoundIconPixmap(this, account, QLatin1String(kLogo));
            cell->setObjectName(QStringLiteral("account_cell"));
            connect(cell,
                    &RoundIconPixmap::close_Round_Icon,
                    this,
                    &AllIconWidget::on_close_Round_Icon);
            cell->setToolTip(account);
            m_grid->addWidget(cell, row, column);
        } else if (k == count) {
            addAccountCell(row, column);
        } else {
            addBlankCell(row, column);
        }
    }
}

void AllIconWidget::updateWidget_NoData()
{
    LogAccountInfoInstance *accounts = LogAccountInfoInstance::getInstance();
    // With no account left, the login page's current account is emptied before the signal goes
    // out, so receivers that ask for it find none.
    accounts->setMainLogPageAccount(QString());
    accounts->sendSignal(0, QString());
    addAccountCell(0, 0);
    addBlankCell(0, 1);
    addBlankCell(0, 2);
    for (int column = 0; column < kColumns; ++column)
        addBlankCell(1, column);
}
