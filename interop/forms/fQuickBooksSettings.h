#pragma once

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmQuickBooksSettings;
}

// How this computer reaches QuickBooks: not at all, the simulated company (a stand-in to try the
// program), or IIF files in a folder shared with the computer QuickBooks runs on. Saves the
// settings QuickBooksTransport and QuickBooksLocation on Ok.
class TfrmQuickBooksSettings final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmQuickBooksSettings(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmQuickBooksSettings() override;

    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();
    void btnBrowseClick();

    std::unique_ptr<Ui::TfrmQuickBooksSettings> ui;
    TdtmAppData& m_appData;
};
