// KXDataManager::updateLocalData on generated catalogues of 50, 200, 800 and 3200 application files,
// beside libxml2 parsing the same files (application files, category file, category master)
// alone. The two are timed the same way, in this one process, and interleaved round by round on
// the same files, so that drift of the machine falls on both; the table gives their medians:
//   build-bench/Bench/Data/DataBench [rounds]
// The rebuild is meant to take at most 1.5 times the bare parse, and to grow linearly (per-file
// cost at 3200 files within 10 % of that at 200).

#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"

#include <libxml/parser.h>
#include <libxml/xinclude.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

// Functions 1 and 2 are the ones the category and master files refer to. Function 3 is in every
// application file but in no view.
constexpr int FunctionsPerApplication = 3;
// The launcher view keeps this size in every catalogue, so only the application files and the menu
// view grow. masterFile splits it into two halves of ten, so it has to be even, and the smallest
// catalogue needs at least this many applications.
constexpr int LauncherApplications = 20;

// Pads the number to four digits: 7 gives A0007 and 3200 gives A3200. The same string names the
// file on disk and joins its app_id to the entries in the category file and the master, so every
// generator has to take it from here.
QString appID(int i)
{
    return QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0'));
}

QByteArray applicationFile(int i)
{
    QByteArray funcs;
    for (int f = 1; f <= FunctionsPerApplication; ++f) {
        const QByteArray id = QByteArray::number(f);
        // Every function names the same two icons, which the GeneratedCatalogue constructor writes
        // once. The number of image files therefore stays at two while the number of functions
        // grows threefold with the applications.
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

// One entry of the category file. It points to an application by appID and to one of its functions
// by number, so funcID has to lie between 1 and FunctionsPerApplication to match something in
// applicationFile.
QByteArray categoryFunction(int i, int funcID)
{
    return "<func app=\"" + appID(i).toUtf8() + "\" id=\"" + QByteArray::number(funcID)
           + "\"><lower_version>1.0</lower_version><cover_area_set><cover_area unit=\"all\"/></cover_area_set></func>";
}

// View 0 lists function 1 of every application, view 1 lists function 2 of the launcher's. With
// 200 applications that makes 200 entries and 20.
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

// Arranges the functions that categoryFile lists into ordered categories. An application and
// function named here has to be in the same view there, so the two generators must change
// together.
QByteArray masterFile(int applications)
{
    QByteArray menu;
    for (int i = 1; i <= applications; ++i)
        menu += "<func order=\"" + QByteArray::number(i) + "\" app=\"" + appID(i).toUtf8() + "\">1</func>";
    QByteArray vertical;
    QByteArray horizonal;
    for (int i = 1; i <= LauncherApplications / 2; ++i) {
        vertical += "<func order=\"" + QByteArray::number(i) + "\" app=\"" + appID(i).toUtf8() + "\">2</func>";
        // The second half of the launcher: for i = 1 the vertical category gets A0001 and this one
        // A0011, so no application is in both.
        horizonal += "<func order=\"" + QByteArray::number(i) + "\" app=\"" + appID(i + LauncherApplications / 2).toUtf8() + "\">2</func>";
    }
    // The two launcher categories stand in the file in the opposite sequence to their order
    // attributes: vertical comes first with order 1, horizonal second with order 0.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vm_category_inf><revision>1</revision><view_set>"
           "<view id=\"0\"><category_set><category order=\"1\"><name>all</name><func_set>" + menu + "</func_set></category></category_set></view>"
           "<view id=\"1\"><category_set>"
           "<category order=\"1\"><name>vertical</name><func_set>" + vertical + "</func_set></category>"
           "<category order=\"0\"><name>horizonal</name><func_set>" + horizonal + "</func_set></category>"
           "</category_set></view></view_set></vm_category_inf>\n";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile creates a missing file but not its folders, so the folders come first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A system root and home with a VantoMenu bundle whose catalogue has that many application files.
class GeneratedCatalogue
{
public:
    // Writes everything to disk once, outside the timed calls. Only the catalogue's XML goes into
    // m_files: the property list, the strings and the icons stay out because the bare parse does
    // not read them. 50 applications give 52 entries.
    explicit GeneratedCatalogue(int applications)
    {
        const QString bundle = root() + "/Applications/VantoMenu.app";
        writeFile(bundle + "/Contents/Info.plist",
                  platform::PropertyList::toXml(QVariantMap{{"CFBundleIdentifier", "ork.morva.bench"}}));
        // EN is also the lang of one of the two strings in each generated display, so the labels
        // have a match for this language.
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
        // QImage::save does not create folders either, so the icon folder has to exist before the
        // two saves.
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
        // The environment comes first, so that whatever reads it during the calls below finds this
        // catalogue's folders and not those of the size before.
        qputenv("VANTO_SYSTEM_ROOT", root().toUtf8());
        qputenv("HOME", home().toUtf8());
        platform::Bundle::setMainBundlePath(bundle());
        // A detour through another domain. From the second catalogue on, the domain would
        // otherwise be set to the value it already has, with the defaults of the previous home
        // still current.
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
    // Deletes the whole tree when the object is destroyed, so the paths handed out are good only
    // while the catalogue lives.
    QTemporaryDir m_dir;
    // The category file, then the master, then the application files in ascending order.
    QStringList m_files;
};

// Builds a catalogue on the first request for its size and keeps it until the program ends. The
// map holds pointers, so a returned reference stays valid when other sizes are added; the folders
// go when the static map is destroyed.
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
    // Reading the file is part of the measured cost, as it has to be for a rebuild that starts
    // from the same files on disk.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    // Serves as the document's base address, against which relative XInclude references are
    // resolved.
    const QByteArray url = path.toUtf8();
    const int options = XML_PARSE_NONET | XML_PARSE_NOXINCNODE;
    xmlDocPtr document = xmlReadMemory(data.constData(), int(data.size()), url.constData(), nullptr, options);
    if (document) {
        // xmlReadMemory does not expand inclusions by itself, so this second pass is needed. The
        // same options keep it off the network and leave no marker nodes in the tree.
        xmlXIncludeProcessFlags(document, options);
        xmlFreeDoc(document);
    }
}

void bareParse(const GeneratedCatalogue &generated)
{
    for (const QString &path : generated.files())
        parseFile(path);
}

struct Sample
{
    double real = 0;
    double cpu = 0;
};

// Wall-clock and process CPU time of one call: the rebuild also writes the preferences, which
// waits for the disk, so both are shown.
template<typename Work>
Sample timed(Work &&work)
{
    // The CPU clock is read outside the wall clock, so the wall time encloses nothing but the
    // work. The CPU clock adds up all threads of the process, so cpu can exceed real when work
    // runs in parallel.
    timespec cpuStart{};
    timespec cpuEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
    // The nanosecond part may be negative and the sum is still right: from 1.9 s to 2.1 s gives 1
    // - 0.8 = 0.2 s.
    const double cpu = double(cpuEnd.tv_sec - cpuStart.tv_sec) + double(cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-9;
    return {std::chrono::duration<double>(end - start).count(), cpu};
}

// Takes its own copy because nth_element reorders it. The list must not be empty, which main
// ensures with at least one round. Nine samples give the fifth smallest; an even count gives the
// upper of the two middle ones. The two medians are found separately and may come from different
// rounds.
Sample median(std::vector<Sample> samples)
{
    const auto middle = samples.begin() + qsizetype(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end(), [](const Sample &a, const Sample &b) { return a.real < b.real; });
    // Kept before the second nth_element, which moves another sample to the middle.
    const double real = middle->real;
    std::nth_element(samples.begin(), middle, samples.end(), [](const Sample &a, const Sample &b) { return a.cpu < b.cpu; });
    return {real, middle->cpu};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, which becomes one round; without an argument
    // there are nine.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    std::printf("%6s %7s %10s %12s %7s %10s %12s %9s %12s\n", "apps", "files", "parse ms", "rebuild ms", "ratio",
                "parse CPU", "rebuild CPU", "CPU ratio", "CPU us/file");
    for (const int applications : {50, 200, 800, 3200}) {
        const GeneratedCatalogue &generated = catalogue(applications);
        generated.use();
        // Asked for after use(), so that the environment, the bundle and the defaults are in place
        // before the manager is first needed.
        KXDataManager *manager = KXDataManager::sharedManager();
        // One untimed pass of each warms the page cache and the allocator.
        bareParse(generated);
        manager->updateLocalData();
        std::vector<Sample> parse;
        std::vector<Sample> rebuild;
        for (int round = 0; round < rounds; ++round) {
            parse.push_back(timed([&] { bareParse(generated); }));
            rebuild.push_back(timed([&] { manager->updateLocalData(); }));
        }
        const Sample bare = median(parse);
        const Sample ours = median(rebuild);
        // Counts the category file and the master too, so the cost per file at 50 applications is
        // divided by 52.
        const qsizetype files = generated.files().size();
        std::printf("%6d %7lld %10.2f %12.2f %7.2f %10.2f %12.2f %9.2f %12.1f\n", applications, qlonglong(files),
                    bare.real * 1e3, ours.real * 1e3, ours.real / bare.real, bare.cpu * 1e3, ours.cpu * 1e3,
                    ours.cpu / bare.cpu, ours.cpu * 1e6 / double(files));
        // Shows each row before the next, larger size starts.
        std::fflush(stdout);
    }
    return 0;
}
