#pragma once

#include "nucleon_export.h"
#include "rkappstatus.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

// Helpers for XMP packets: parsing a packet text, checking its layout, finding the
// application's custom data element and the packet's bytes in files. Static only.
class NUCLEON_EXPORT RkMetadata
{
public:
    // "rKMD:"; the namespace declaration of the custom data element uses it without the colon.
    static const QString theCustomDataNSPrefix;

    // Code 0 statuses: "root element is invalid", "rdf node is NULL" or
    // "rdf description node is NULL".
    static RkAppStatus checkXMPDocument(const QDomDocument& document);
    // An empty text is OK and leaves both outputs untouched. Otherwise parses into a new document
    // (cleared on a syntax error), checks it and finds the custom data element.
    static RkAppStatus getXMPDocumentFromString(const QString& text, QDomDocument& document,
                                                QDomElement& customElement);
    // The custom data element of the packet; with `create`, one is made (with its description
    // when none declares the Custom namespace) unless "rdf:RDF" is missing or empty.
    static QDomElement getCustomDataElement(QDomDocument& document, bool create);

    // The bytes a file carries for a packet text: UTF-8, as XMP prescribes; an XML declaration at
    // the start gets "UTF-8" as its encoding.
    static QByteArray encodePacket(const QString& text);
    // A packet's bytes as text: UTF-8 when they are valid UTF-8, else Latin-1 (what earlier
    // versions wrote).
    static QString decodePacket(const QByteArray& bytes);

private:
    friend class RkMediaInfo;

    RkMetadata() = default;

    // "Custom:" followed by the program name without blanks.
    static QString customDataElementName();
    // The namespace URI of the Custom category, built from the vendor name.
    static QString customNamespaceUri();
    static QDomElement createCustomDataElement(QDomDocument& document);
    // The document type name: the program name without blanks followed by "_METADATA".
    static QString documentTypeName();
    static QDomElement findRdfElement(const QDomDocument& document);
};
