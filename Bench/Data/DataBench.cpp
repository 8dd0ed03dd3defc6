// KXDataManager::updateLocalData on generated catalogues of 50, 200 and 800 application files,
// beside libxml2 parsing the same files (application files, category file, category master)
// alone. Both run in one program, which prints their ratio per size at the end:
//   build-bench/Bench/Data/DataBench
// The rebuild is meant to take at most 1.5 times the bare parse and to grow linearly.

#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/xinclude.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int FunctionsPerApplication = 3;
constexpr int LauncherApplications = 20;

QString appID(int i)
{
    return QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0'));
}

QByteArray applicationFile(int i)
{
    QByteArray funcs;
    for (int f = 1; f <= FunctionsPerApplication; ++f) {
        const QByteArray id = QByteArray::number(f);
        funcs += "<func id=\"" + id + "\"><state_inf_set><state_inf can_shortcut=\"1\"><key_set><key state=\"1\"/></key_set>"
                 "<icon>a.png</icon><shortcut_icon>a_s.png</shortcut_icon><exec>[REF1-ENTRY1]</exec>"
                 "<parameter>-p %printQueueName% -f " + id + "</parameter></state_inf></state_inf_set>"
                 "<display_set><display><key_set><key state=\"1\"/></key_set><string_set>"
                 "<string lang=\"EN\"><label>Function " + id + "</label><tooltip>Starts function " + id + "</tooltip></string>"
                 "<string lang=\"JP\"><label>Kinou " + id + "</label><tooltip>Kinou " + id + "</tooltip></string>"
                 "</string_set></display></display_set></func>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<app_inf><revision>3</revision><app_id>" + appID(i).toUtf8()
           + "</app_id><name>Application " + QByteArray::number(i) + "</name><func_type>1</func_type><func_set>" + funcs
           + "</func_set></app_inf>\n";
}

QByteArray categoryFunction(int i, int funcID)
{
    return "<func app=\"" + appID(i).toUtf8() + "\" id=\"" + QByteArray::number(funcID)
           + "\"><lower_version>1.0</lower_version><cover_area_set><cover_area unit=\"all\"/></cover_area_set></func>";
}

QByteArray categoryFile(int applications)
{
    QByteArray menu;
    QByteArray launcher;
    for (int i = 1; i <= applications; ++i) {
        menu += categoryFunction(i, 1);
        if (i <= LauncherApplications)
            launcher += categoryFunction(i, 2);
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vm_device_inf><revision>1</revision><device id=\"DEFAULT\"/>"
           "<device_func_set><device_func device_type=\"default\"><view_set>"
           "<view id=\"0\"><func_set>" + menu + "</func_set></view>"
           "<view id=\"1\"><func_set>" + launcher + "</func_set></view>"
           "</view_set></device_func></device_func_set></vm_device_inf>\n";
}

QByteArray masterFile(int applications)
{
    QByteArray menu;
    for (int i = 1; i <= applications; ++i)
        menu += "<func order=\"" + QByteArray::number(i) + "\" app=\"" + appID(i).toUtf8() + "\">1</func>";
    QByteArray vertical;
    QByteArray horizonal;
    for (int i = 1; i <= LauncherApplications / 2; ++i) {
        vertical += "<func order=\"" + QByteArray::number(i) + "\" app=\"" + appID(i).toUtf8() + "\">2</func>";
        horizonal += "<func order=\"" + QByteArray::number(i) + "\" app=\"" + appID(i + LauncherApplications / 2).toUtf8() + "\">2</func>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vm_category_inf><revision>1</revision><view_set>"
           "<view id=\"0\"><category_set><category order=\"1\"><name>all</name><func_set>" + menu + "</func_set></category></category_set></view>"
           "<view id=\"1\"><category_set>"
           "<category order=\"1\"><name>vertical</name><func_set>" + vertical + "</func_set></category>"
           "<category order=\"0\"><name>horizonal</name><func_set>" + horizonal + "</func_set></category>"
           "</category_set></view></view_set></vm_category_inf>\n";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A system root and home with a VantoMenu bundle whose catalogue has that many application files.
class GeneratedCatalogue
{
public:
    explicit GeneratedCatalogue(int applications)
    {
        const QString bundle = root() + "/Applications/VantoMenu.app";
        writeFile(bundle + "/Contents/Info.plist",
                  platform::PropertyList::toXml(QVariantMap{{"CFBundleIdentifier", "ork.morva.bench"}}));
        writeFile(bundle + "/Contents/Resources/en.lproj/Localizable.strings",
                  platform::PropertyList::toXml(QVariantMap{{"LANGUAGE_STRING", "EN"}}));
        const QString categories = bundle + "/Contents/Resources" + KXCategoryInfoPath;
        m_files << categories + KXDefaultCategoryFileName << categories + "CIM.xml";
        writeFile(m_files.at(0), categoryFile(applications));
        writeFile(m_files.at(1), masterFile(applications));
        for (int i = 1; i <= applications; ++i) {
            m_files << root() + KXFunctionInfoDefaultPath + appID(i) + KXXMLFileExtension;
            writeFile(m_files.last(), applicationFile(i));
        }
        QImage icon(8, 8, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        QDir().mkpath(root() + KXIconPath);
        icon.save(root() + KXIconPath + "a.png", "PNG");
        icon.save(root() + KXIconPath + "a_s.png", "PNG");
        QDir().mkpath(home());
    }

    QString root() const { return m_dir.path() + "/root"; }
    QString home() const { return m_dir.path() + "/home"; }
    QString bundle() const { return root() + "/Applications/VantoMenu.app"; }
    const QStringList &files() const { return m_files; }

    // Makes this catalogue the program's: system root, home, main bundle and fresh defaults.
    void use() const
    {
        qputenv("VANTO_SYSTEM_ROOT", root().toUtf8());
        qputenv("HOME", home().toUtf8());
        platform::Bundle::setMainBundlePath(bundle());
        platform::UserDefaults::setStandardDomain(QStringLiteral("bench.renew"));
        platform::UserDefaults::standardUserDefaults();
        platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
        platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        defaults.registerDefaults(KXRegisteredDefaults());
        defaults.setObject(KXPrinterQueueNamePrefKey, QString(""));
        defaults.setObject(KXScannerSettingPrefKey, QString(""));
        defaults.synchronize();
    }

private:
    QTemporaryDir m_dir;
    QStringList m_files;
};

const GeneratedCatalogue &catalogue(int applications)
{
    static std::map<int, std::unique_ptr<GeneratedCatalogue>> catalogues;
    auto &entry = catalogues[applications];
    if (!entry)
        entry = std::make_unique<GeneratedCatalogue>(applications);
    return *entry;
}

// What the catalogue's documents cost in libxml2 alone, parsed the way the platform parses them.
void parseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    const QByteArray url = path.toUtf8();
    const int options = XML_PARSE_NONET | XML_PARSE_NOXINCNODE;
    xmlDocPtr document = xmlReadMemory(data.constData(), int(data.size()), url.constData(), nullptr, options);
    if (document) {
        xmlXIncludeProcessFlags(document, options);
        xmlFreeDoc(document);
    }
}

void BM_BareParse(benchmark::State &state)
{
    const GeneratedCatalogue &generated = catalogue(int(state.range(0)));
    for (auto _ : state) {
        for (const QString &path : generated.files())
            parseFile(path);
    }
    state.counters["files"] = double(generated.files().size());
}

void BM_UpdateLocalData(benchmark::State &state)
{
    const GeneratedCatalogue &generated = catalogue(int(state.range(0)));
    generated.use();
    KXDataManager *manager = KXDataManager::sharedManager();
    for (auto _ : state)
        manager->updateLocalData();
    state.counters["files"] = double(generated.files().size());
}

BENCHMARK(BM_BareParse)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateLocalData)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// The console report, and each run's mean time kept for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            const int size = std::stoi(name.substr(slash + 1));
            const Seconds seconds{run.real_accumulated_time / double(run.iterations),
                                  run.cpu_accumulated_time / double(run.iterations)};
            (name.rfind("BM_BareParse", 0) == 0 ? parse : rebuild)[size] = seconds;
        }
    }

    // Wall-clock and CPU figures: the rebuild also writes the preferences, which waits for the disk.
    void printRatios() const
    {
        std::printf("\n%6s %10s %12s %7s %14s %10s %9s\n", "files", "parse ms", "rebuild ms", "ratio",
                    "rebuild CPU ms", "CPU ratio", "CPU us/file");
        for (const auto &[size, seconds] : rebuild) {
            const auto bare = parse.find(size);
            if (bare == parse.end())
                continue;
            std::printf("%6d %10.2f %12.2f %7.2f %14.2f %10.2f %9.1f\n", size, bare->second.real * 1e3,
                        seconds.real * 1e3, seconds.real / bare->second.real, seconds.cpu * 1e3,
                        seconds.cpu / bare->second.cpu, seconds.cpu * 1e6 / size);
        }
    }

private:
    struct Seconds
    {
        double real = 0;
        double cpu = 0;
    };
    std::map<int, Seconds> parse;
    std::map<int, Seconds> rebuild;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
