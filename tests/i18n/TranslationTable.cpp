/*
 * Reads a Qt Linguist .ts translation file into a flat list of messages. ReadTranslationTable
 * walks the XML and remembers the latest name element as the context. It hands each message
 * element to ReadMessage, which collects the source, comment, translation type, and one
 * translation, or one per form when the message is plural. A file that can't be opened or parsed
 * is reported as std::runtime_error carrying the file name.
 */
#include "tests/i18n/TranslationTable.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace
{

TTranslatedMessage ReadMessage(QXmlStreamReader& xml, const QString& context)
{
    TTranslatedMessage message;
    message.context = context;
    message.plural = xml.attributes().value(QLatin1String("numerus")) == u"yes";
    while (xml.readNextStartElement()) {
        if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"comment") {
            // The comment element is kept as the message's key.
            message.key = xml.readElementText();
        } else if (xml.name() == u"translation") {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!message.plural) {
                message.translations << xml.readElementText();
                continue;
            }
            // A plural translation holds one child per form, and each child's text is appended in
            // order.
            while (xml.readNextStartElement())
                message.translations << xml.readElementText();
        } else {
            // Unknown children are skipped whole, so the loop stays at this message's level.
            xml.skipCurrentElement();
        }
    }
    return message;
}

} // namespace

QList<TTranslatedMessage> ReadTranslationTable(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(fileName.toStdString() + ": " + file.errorString().toStdString());
    QList<TTranslatedMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            messages << ReadMessage(xml, context);
    }
    if (xml.hasError())
        throw std::runtime_error(fileName.toStdString() + ": " + xml.errorString().toStdString());
    return messages;
}

QString TranslationTablePath(const QString& language)
{
    return TestSupport::SourceDir() + u"/resources/translations/horavant_"_s + language + u".ts"_s;
}
