/*
 * Shows the loaded medium's metadata in a tree window and in the panel's labels, and exports it to
 * disk. The media-loaded signal refills both from the media info in the kernel data, so this class
 * keeps no copy of it. An export asks for a path, writes the XMP file and then the service
 * attachments next to it. Toggling, placing and storing the window come from the base classes,
 * whose slots the constructor connects.
 */
#include "mvmediainfoview.h"

#include "mvexportpath.h"
#include "mvguireporttoolui.h"
#include "mvxmltext.h"

#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include "qtsavefile.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

struct Attachment {
    const char* extension;
    RkMediaInfo::MetadataParamType parameter;
};

// writeAttachments walks this table, so a new row is enough to export a further attachment.
// Extensions must differ, or a later file would replace an earlier one.
const Attachment kAttachments[] = {
    {"bia", RkMediaInfo::ParamServiceBiaData},
    {"json", RkMediaInfo::ParamServiceJsonData},
    {"log", RkMediaInfo::ParamServiceVexcamLogData},
    {"txt", RkMediaInfo::ParamServiceAppLog},
    {"whshad", RkMediaInfo::ParamServiceWhiteshadingData},
    {"blshadt", RkMediaInfo::ParamServiceBlackshadingData},
};

// The packet without the document type line, which XMP readers take for a foreign file, and
// without the characters XML forbids, whatever the medium's metadata holds.
QString xmpFileText(const QDomDocument& document)
{
    QString text;
    QTextStream stream(&text);
    // Saves the top-level nodes one by one, because converting the whole document at once would
    // bring the document type line back. The character filter runs last, over the finished text.
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isDocumentType())
            continue;
        node.save(stream, 1);
        if (node.isProcessingInstruction())
            stream << '\n';
    }
    stream.flush();
    return xmlAllowedText(text);
}

// A string can be empty without being null, hence the second test. A number 0 is not empty and
// stays listed.
bool isEmptyValue(const QVariant& value)
{
    return value.isNull() || (value.type() == QVariant::String && value.toString().isEmpty());
}

} // namespace

// The panel must have been through setupUi already, because its button pointers are used at once.
MvMediaInfoView::MvMediaInfoView(QWidget* mainWindow, QUndoStack*, MvToolBase* tool, MvGuiReportToolUi* panel)
    : MvTreeWindowView(mainWindow, tool, panel->theMediaInfoButton, QStringLiteral("MediaInfoView")), m_panel(panel)
{
    connect(tool, &MvToolBase::toolActivated, this, &MvMediaInfoView::slotToolActivated);
    // Listens to clicked, not toggled: the base class calls setChecked itself, which emits toggled
    // but not clicked, so those calls do not come back as user clicks.
    connect(panel->theMediaInfoButton, &QToolButton::clicked, this, &MvMediaInfoView::slotMediaInfoButtonClicked);
    RkSignalCenter* centre = RkSignalCenter::getInstance();
    connect(centre, &RkSignalCenter::signalMediaLoaded, this, &MvMediaInfoView::slotMediaLoaded);
    applyStyle();
    m_window->setWindowTitle(tr("XMP metadata"));
    connect(m_form.theTbExport, &QPushButton::clicked, this, &MvMediaInfoView::slotExportButtonClicked);
    connect(centre, &RkSignalCenter::signalAppAboutToClose, this, &MvMediaInfoView::slotStoreSettings);
    slotRestoreSettings();
}

void MvMediaInfoView::slotMediaInfoButtonClicked()
{
    toggleFromButton();
}

void MvMediaInfoView::slotMediaLoaded()
{
    fillTree();
    fillLabels();
}

void MvMediaInfoView::fillTree()
{
    QTreeWidget* tree = m_form.theTwView;
    tree->clear();
    const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
    for (int id = 1; id < RkMediaInfo::ParamCount; ++id) {
        const auto parameter = RkMediaInfo::MetadataParamType(id);
        if (isEmptyValue(info.getParameter(parameter)))
            continue;
        const QString category = RkMediaInfo::getParameterCategoryName(parameter);
        QTreeWidgetItem* categoryItem = nullptr;
        // Without the recursive flag this searches the top level only, so parameters of one
        // category gather under one item even when their ids are not adjacent. A parameter without
        // a category becomes a top-level item itself.
        const QList<QTreeWidgetItem*> found = tree->findItems(category, Qt::MatchExactly);
        if (!found.isEmpty())
            categoryItem = found.first();
        else if (!category.isEmpty())
            categoryItem = new QTreeWidgetItem(tree, QStringList{category});

        QStringList lines;
        const QString name = info.getParameterFriendlyDescr(parameter, lines);
        // A parameter may hold a value yet yield no text; it then gets no item.
        if (lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty()))
            continue;
        auto* nameItem = categoryItem ? new QTreeWidgetItem(categoryItem, QStringList{name})
                                      : new QTreeWidgetItem(tree, QStringList{name});
        nameItem->setToolTip(0, name);
        for (const QString& line : lines) {
            if (line.isEmpty())
                continue;
            auto* lineItem = new QTreeWidgetItem(nameItem, QStringList{line});
            lineItem->setToolTip(0, line);
        }
        // Parameters are expanded while categories stay closed, so opening a category shows its
        // values at once.
        nameItem->setExpanded(true);
    }
}

void MvMediaInfoView::fillLabels()
{
    const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
    // Wipes the previous medium's texts first, since the code below writes these labels only when
    // the new medium has the value. clear() leaves tooltips alone, so they are reset separately.
    for (QLabel* label : {m_panel->theTLName, m_panel->theTLPath, m_panel->theTLDate, m_panel->theTLExpTime,
                          m_panel->theTLGain})
        label->clear();
    m_panel->theTLName->setToolTip(QString());
    m_panel->theTLPath->setToolTip(QString());
    const QSize size = info.getParameter(RkMediaInfo::ParamSize).toSize();
    m_panel->theTLSize->setText(QStringLiteral("%0x%1").arg(size.width()).arg(size.height()));
    if (info.getParameter(RkMediaInfo::ParamMediaType).toInt() == RkMediaInfo::MediaLiveStream)
        return;

    const QVariant name = info.getParameter(RkMediaInfo::ParamName);
    if (name.isValid()) {
        m_panel->theTLName->setText(name.toString());
        m_panel->theTLName->setToolTip(name.toString());
    }
    const QVariant path = info.getParameter(RkMediaInfo::ParamFilePath);
    if (path.isValid()) {
        m_panel->theTLPath->setText(path.toString());
        m_panel->theTLPath->setToolTip(path.toString());
    }
    const QVariant date = info.getParameter(RkMediaInfo::ParamCreateDate);
    if (date.isValid())
        m_panel->theTLDate->setText(date.toDateTime().toString(QStringLiteral("dd.MM.yyyy")));
    const QVariant exposure = info.getParameter(RkMediaInfo::ParamExposureTime);
    // Below 0.001 the product truncates to 0 and the label stays blank: 0.0005 gives 0.5, then 0.
    // A value of 12.3456 is shown with three significant digits as 12.3 ms.
    if (exposure.isValid() && int(exposure.toDouble() * 1000) != 0)
        m_panel->theTLExpTime->setText(QStringLiteral("%0 ms").arg(QString::number(exposure.toDouble(), 'g', 3)));
    const QVariant gain = info.getParameter(RkMediaInfo::ParamGain);
    // Same threshold, but rounded to a whole number: 2.6 is shown as 3.
    if (gain.isValid() && int(gain.toDouble() * 1000) != 0)
        m_panel->theTLGain->setText(QStringLiteral("%0").arg(qRound(gain.toDouble())));
}

void MvMediaInfoView::slotExportButtonClicked()
{
    const QString path = askExportPath(m_window, "MvMediaInfoView", QStringLiteral("XMPExportFile"),
                                       QT_TRANSLATE_NOOP("MvMediaInfoView", "XMP file (*.xml)"),
                                       QString(), QStringLiteral(".xml"));
    if (path.isEmpty())
        return;
    // Replaces an existing file only once the new one is complete.
    const bool written =
        saveWholeFile(path, xmpFileText(RkKernelData::getInstance()->getMediaInfo().exportToXMP()).toUtf8());
    // Only a path that could be written is remembered, under the key passed to askExportPath.
    if (written)
        RkAppSettings::setValue(QStringLiteral("XMPExportFile"), path);
    else
        showSaveError(m_window, "MvMediaInfoView");
    writeAttachments(path);
}

// Everything up to the last slash is dropped, so "shots/a.tif" gives "a.tif", extension included.
// An empty name, a dot name, a backslash or a control character switches to the XMP file's name
// without its last suffix: "/out/scan.v2.xml" gives "scan.v2".
QString MvMediaInfoView::attachmentBaseName(const QString& mediumName, const QString& xmpPath)
{
    const QString name = QFileInfo(mediumName).fileName();
    const bool unsafe = name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('\\'))
        || std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    return unsafe ? QFileInfo(xmpPath).completeBaseName() : name;
}

// Reads the current medium from the kernel data, so it needs no view object. With "/out/scan.xml"
// and a medium named "a.tif", the json attachment becomes "/out/a.tif.json".
void MvMediaInfoView::writeAttachments(const QString& xmpPath)
{
    const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
    const QString folder = QFileInfo(xmpPath).absolutePath();
    const QString name = attachmentBaseName(info.getParameter(RkMediaInfo::ParamName).toString(), xmpPath);
    for (const Attachment& attachment : kAttachments) {
        const QByteArray bytes = info.getParameter(attachment.parameter).toByteArray();
        if (bytes.isEmpty())
            continue;
        // A file that cannot be written is skipped without a message.
        saveWholeFile(folder + QLatin1Char('/') + name + QLatin1Char('.') + QLatin1String(attachment.extension), bytes);
    }
}
