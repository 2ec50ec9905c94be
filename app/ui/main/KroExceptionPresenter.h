// The last-chance handler's presentation of an error: a business rule in a
// message box, an import report in the "Notes from Import process" window,
// anything else in an error box after its crash report was written.
#pragma once

#include <QString>
#include <exception>

class QWidget;

// The message followed by "." unless it already ends with one.
QString KroWithFinalFullStop(const QString& message);

// Shows the error; the program goes on afterwards.
void KroPresentException(const std::exception_ptr& error, QWidget* parent);
