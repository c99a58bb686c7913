/*
 * Dialog that registers a tablet under a typed name and then shows its key once. One window holds
 * two stages: first the name label, name box, Register and Cancel, then the two notes, key box,
 * Copy and Close. ShowKey switches from the first stage to the second by hiding and showing
 * widgets. m_registered stays empty until a registration succeeds, and ApplyTexts uses it to
 * decide whether to fill the key-stage notes. Close accepts the dialog; Cancel rejects it.
 */
#include "admin/forms/fRegisterTablet.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fMyMessageDlg.h"
#include "foundation/forms/uKeyFilters.h"
#include "foundation/uFailureText.h"
#include "web/uWebDevices.h"

#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

// "1a2b3c4d-5e6f…": eight groups of eight, easier to copy by hand; the dashes count for nothing.
QString GroupedKey(const QString& key)
{
    // A 20-character key becomes "xxxxxxxx-xxxxxxxx-xxxx", since mid clips the last group at the
    // key's end.
    QStringList groups;
    for (qsizetype at = 0; at < key.size(); at += 8)
        groups << key.mid(at, 8);
    return groups.join(u'-');
}

QPushButton* Button(const char* name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // Without auto-default only the button set as default reacts to Enter: Register first, then
    // Close.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmRegisterTablet::TfrmRegisterTablet(TdtmAppData& appData, const QString& pairAddress, QWidget* parent)
    : QDialog(parent), m_appData(appData), m_pairAddress(pairAddress), m_nameLabel(new QLabel(this)),
      m_name(new QLineEdit(this)), m_register(Button("btnRegister", this)), m_cancel(Button("btnCancel", this)),
      m_keyNote(new QLabel(this)), m_key(new QLineEdit(this)), m_copy(Button("btnCopyKey", this)),
      m_pairNote(new QLabel(this)), m_close(Button("btnClose", this))
{
    setObjectName(u"TfrmRegisterTablet"_s);
    m_name->setObjectName(u"edtTabletName"_s);
    LimitToColumn(m_name, TWebDevices::NameLength);
    m_nameLabel->setBuddy(m_name);
    m_key->setObjectName(u"edtTabletKey"_s);
    m_key->setReadOnly(true);
    m_key->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_key->setMinimumWidth(m_key->fontMetrics().horizontalAdvance(QString(72, u'0')));
    m_keyNote->setObjectName(u"lblKeyNote"_s);
    m_pairNote->setObjectName(u"lblPairNote"_s);
    for (QLabel* note : {m_keyNote, m_pairNote}) {
        note->setWordWrap(true);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_register->setDefault(true);

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(m_key);
    keyRow->addWidget(m_copy);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_register, m_cancel, m_close})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(m_keyNote);
    layout->addLayout(keyRow);
    layout->addWidget(m_pairNote);
    layout->addLayout(buttons);
    // The key-stage widgets stay hidden until ShowKey.
    for (QWidget* later : {static_cast<QWidget*>(m_keyNote), static_cast<QWidget*>(m_key),
                           static_cast<QWidget*>(m_copy), static_cast<QWidget*>(m_pairNote),
                           static_cast<QWidget*>(m_close)})
        later->hide();

    connect(m_register, &QPushButton::clicked, this, &TfrmRegisterTablet::Register);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(m_key->text()); });
    ApplyTexts();
}

void TfrmRegisterTablet::ApplyTexts()
{
    setWindowTitle(tr("Register Tablet"));
    m_nameLabel->setText(tr("&Name of the tablet (its punches show it as their station)"));
    m_register->setText(tr("&Register"));
    m_cancel->setText(tr("Cancel"));
    m_copy->setText(tr("&Copy"));
    m_close->setText(tr("&Close"));
    // Before a registration only the button and label texts are needed. Afterwards a language
    // change also rebuilds both notes.
    if (m_registered.isEmpty())
        return;
    m_keyNote->setText(tr("The tablet \"%1\" is registered. Its key is shown only now: copy it or write it "
                          "down before closing this window. A lost key cannot be shown again; revoke the "
                          "tablet and register it once more.")
                           .arg(m_registered));
    m_pairNote->setText(
        m_pairAddress.isEmpty()
            ? tr("On the tablet, open the web pages' address followed by /pair and enter the key.")
            : tr("On the tablet, open %1/pair and enter the key.").arg(m_pairAddress));
}

void TfrmRegisterTablet::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyTexts();
    QDialog::changeEvent(event);
}

void TfrmRegisterTablet::Register()
{
    try {
        // Register returns the key or raises. On failure the dialog stays on the name stage with
        // the focus on the name.
        const QString key = TWebDevices(m_appData).Register(m_name->text());
        // The note shows the name with leading, trailing and repeated spaces collapsed.
        m_registered = m_name->text().simplified();
        ShowKey(key);
    } catch (const Exception& error) {
        const TFailureText failure = TFailureText::Of(tr("The tablet was NOT registered."), error);
        ShowMessageBox(mkError, m_appData.ProductName(), failure.Message, failure.Details);
        m_name->setFocus();
    }
}

void TfrmRegisterTablet::ShowKey(const QString& key)
{
    m_key->setText(GroupedKey(key));
    for (QWidget* before : {static_cast<QWidget*>(m_nameLabel), static_cast<QWidget*>(m_name),
                            static_cast<QWidget*>(m_register), static_cast<QWidget*>(m_cancel)})
        before->hide();
    for (QWidget* after : {static_cast<QWidget*>(m_keyNote), static_cast<QWidget*>(m_key),
                           static_cast<QWidget*>(m_copy), static_cast<QWidget*>(m_pairNote),
                           static_cast<QWidget*>(m_close)})
        after->show();
    // Run again now that m_registered is set, so the notes get their texts.
    ApplyTexts();
    // Close becomes the default in place of the hidden Register, and Copy gets the focus.
    m_close->setDefault(true);
    m_copy->setFocus();
}
