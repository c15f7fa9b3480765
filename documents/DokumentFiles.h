#pragma once
// Where document files live: dokumenty/ in the office folder, one file per
// FID. The extension comes from the data file, so a path is built only from
// the numeric FID and a plain extension, and never leads outside dokumenty/.
#include <QString>

#include <optional>
#include <utility>

// The office's dokumenty/ folder (appDir ends with a separator).
QString DokumentyDir(const QString& appDir);
// 0 to 20 letters or digits (the width of Dokument.Ext), nothing else.
bool IsValidDokumentExt(const QString& ext);
// "<FID>.<Ext>", or the bare "<FID>" for an empty extension; empty when the
// FID is not positive or the extension is not plain.
QString DokumentFileName(long fid, const QString& ext);
// The full path of a document's file; empty as DokumentFileName.
QString DokumentPath(const QString& appDir, long fid, const QString& ext);

// The FID and extension of a name DokumentFileName gives ("12.odt": 12 and
// "odt"); nothing for any other name.
std::optional<std::pair<long, QString>> ParseDokumentFileName(const QString& name);

// Copies `source`, a file of the office (never read through a symbolic link
// in its place), to `target` (never over an existing file unless
// `overwrite`). A new file is shared with the office's accounts
// (ShareOfficeFile), an overwritten one is replaced by a copy written beside
// it that keeps its mode and group, and no file is left with execute bits.
// Nothing is written when `target` is a symbolic link. False when nothing was
// copied; `why` then gets the system's reason when there is one (a full disk,
// a missing source), else nothing.
bool CopyDocumentFile(const QString& source, const QString& target, bool overwrite, QString* why = nullptr);
// The message of a failed copy: `subject` (the file, as named: "Súbor
// \"x.odt\""), then the system's reason `why` when there is one.
QString CopyFailedText(const QString& subject, const QString& why);

class QWidget;

// Asks for a file with the extension `ext` and copies it over `target` (the
// chosen file read wherever a link of it leads: the user chose it); a failed
// copy is reported. Nothing when no file is chosen.
void CopyChosenFileOver(QWidget* owner, const QString& target, const QString& ext);
// A new document's file at `target` made as a copy of `source` unless it is
// there already; false after a failed copy was reported (a `source` that is
// a link, a pipe or a device with OfficeFileRefusal).
bool CopyDocumentFileOnce(QWidget* owner, const QString& source, const QString& target);
// True after reporting that the document's file at `path` is a symbolic
// link or anything else but a regular file: any account of the office may put
// a link in a document's place, leading anywhere, or a pipe, on which the
// program handed it would wait. Such a file is never written, opened nor
// mailed. Nothing there is no refusal (the file is yet to be made).
bool RefuseDokumentFile(QWidget* owner, const QString& path);
// False after reporting that no file could be named with the extension `ext`
// (`path` is empty) or that the file at `path` is refused (RefuseDokumentFile).
bool IsDokumentPathUsable(QWidget* owner, const QString& path, const QString& ext);
