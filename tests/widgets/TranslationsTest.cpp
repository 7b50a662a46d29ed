// Qt's own dialogs speak Chinese: the translations are loaded with the real
// dialogs behind the prompt seam.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TestHome.h"
#include "WidgetServices.h"

TEST(Translations, StandardDialogsSpeakChinese)
{
    TestHome home;
    // The translations must install inside a TestHome; afterwards the button box already shows
    // Chinese texts for Cancel and Save.
    ASSERT_TRUE(InstallChineseTranslations());

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "取消");
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), "保存");

    QFileDialog dialog(nullptr, QStringLiteral("导出"), home.path());
    // The non-native dialog is used so its labels are Qt widgets that findChildren can read;
    // showing it and processing events lets them take their texts.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.resize(640, 420);
    dialog.show();
    QApplication::processEvents();
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    const QString all = labels.join('|');
    EXPECT_FALSE(all.contains("Look in")) << all.toStdString();
    EXPECT_FALSE(all.contains("File name")) << all.toStdString();
    EXPECT_TRUE(all.contains("文件名")) << all.toStdString();
    // When the screenshot variable is set, a picture of the dialog is saved into that directory.
    if (qEnvironmentVariableIsSet("TARN_SCREENSHOTS"))
        dialog.grab().save(qEnvironmentVariable("TARN_SCREENSHOTS") + "/filedialog-zh.png");
}
