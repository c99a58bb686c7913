#pragma once

#include <QDialog>

class TdtmAppData;
class QLabel;
class QLineEdit;
class QPushButton;

// Registers a tablet as a station of the web pages under the name the administrator gives, then
// shows its key with a button to copy it: the only time the key is seen.
class TfrmRegisterTablet final : public QDialog
{
    Q_OBJECT

public:
    // `pairAddress`: where the tablet opens the pages ("https://192.168.1.20:8443"); empty when
    // they cannot be reached from another device yet.
    TfrmRegisterTablet(TdtmAppData& appData, const QString& pairAddress, QWidget* parent = nullptr);

    // The name the tablet was registered under; empty until then.
    QString Registered() const { return m_registered; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();
    void Register();
    void ShowKey(const QString& key);

    TdtmAppData& m_appData;
    QString m_pairAddress;
    QString m_registered;
    QLabel* m_nameLabel;
    QLineEdit* m_name;
    QPushButton* m_register;
    QPushButton* m_cancel;
    QLabel* m_keyNote;
    QLineEdit* m_key;
    QPushButton* m_copy;
    QLabel* m_pairNote;
    QPushButton* m_close;
};
