#pragma once
// The bill suites' account set: the sample company restored beside the
// catalogue, which is both attached to it and open as AccListDB, so templates
// are read from both as in the program.
#include <QByteArray>
#include <QString>

#include "TestHome.h"

void OpenSampleWithCatalogue(TestHome& home);
// The stored file of a template of the account set (or of the catalogue).
QByteArray TemplateFile(int keyID, bool inCatalogue = false);
// Adds a template to the account set; its key.
int AddTemplate(const QString& typeName, const QString& tempName, const QByteArray& file,
    const QString& version = QStringLiteral("7"));
int CountTemplates(const QString& typeName);
