/*
 * Draws a prize for a local date out of the configuration, keeps it in the save document's list
 * until it is taken, and posts both events. The daily path is update(): it compares today with
 * lastDate, draws, gives, and only then advances the date and saves, so a draw or gift that fails
 * leaves the day open for a later call. setPrizePenalty() moves the same lastDate forward, which
 * holds update() back. givePrize() alone changes the list in memory without writing the file.
 */
#include "Care/PrizeManager.hpp"

#include <ctime>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Care {

using platform::Table;
using platform::TableRef;
using platform::Value;

// The fixed width and the order year, month, day make string order equal date order; update() and
// setPrizePenalty() compare these strings directly and depend on it.
std::string localDate(double unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &tm);
    return text;
}

namespace {

double now() {
    return platform::Runtime::current().clock().wallSeconds();
}

void post(const std::shared_ptr<PrizeManager>& manager, const char* phase, const TableRef& prize) {
    vxlibrary::VXNotification::shared()->notify(
        kPrizeManagerNotification,
        {Value(Table::record({{"phase", phase}, {"prize", prize}, {"target", Value(manager)}}))});
}

// The shipped configuration, read only; missing or unreadable it gives no prizes.
TableRef readConfiguration(const PrizeManagerParams& params) {
    auto path = platform::Runtime::current().files().pathFor(params.configurationFileName,
                                                             params.configurationFileDirectory);
    std::optional<std::string> text;
    if (path) text = platform::Files::read(*path);
    if (text) {
        auto decoded = platform::json::decode(*text);
        if (decoded.ok() && decoded.value.isTable()) return decoded.value.asTable();
    }
    platform::warn("PrizeManager", "new",
                   "configuration " + params.configurationFileName + " cannot be read");
    return Table::make();
}

}  // namespace

std::shared_ptr<PrizeManager> PrizeManager::create(const PrizeManagerParams& params) {
    auto manager = std::make_shared<PrizeManager>();
    manager->fileName_ = params.saveFileName;
    manager->fileDirectory_ = params.saveFileDirectory;
    manager->configuration_ = readConfiguration(params);
    // No document before the first prize is the normal first start, not a fault worth a warning.
    auto savePath =
        platform::Runtime::current().files().pathFor(params.saveFileName, params.saveFileDirectory);
    if (params.defaultSaveFile || (savePath && platform::Files::exists(*savePath)))
        manager->data_ = vxlibrary::VXTableToFile::read(params.saveFileName, params.saveFileDirectory,
                                                        params.defaultSaveFile);
    if (!manager->data_) manager->data_ = Table::make();
    // prizes() calls asTable() without a check, so a new document or one lacking the list must get
    // one here.
    if (!(*manager->data_)["prizes"].isTable()) manager->data_->set("prizes", Table::make());
    return manager;
}

TableRef PrizeManager::prizes() const {
    return (*data_)["prizes"].asTable();
}

TableRef PrizeManager::drawPrize(const std::string& date) const {
    TableRef all = (*configuration_)["prizes"].tableOr();
    if (!all) return nullptr;
    TableRef entry = all->get(Value(date)).tableOr();
    if (!entry) entry = (*all)["default"].tableOr();
    if (!entry) return nullptr;
    TableRef record = entry;
    // An entry without a distribution is itself the prize record.
    if (TableRef distribution = (*entry)["distribution"].tableOr()) {
        double total = 0;
        for (const Value& element : distribution->listPart())
            if (TableRef e = element.tableOr()) total += (*e)["freq"].numberOr(0);
        // Weighted draw: r falls within the total and each passed weight is taken off it. With
        // weights 1 and 3 and r = 2.5, the first is too small, r becomes 1.5, and the second wins
        // because 3 >= 1.5.
        double r = total * platform::Runtime::current().random().uniform();
        record = nullptr;
        for (const Value& element : distribution->listPart()) {
            TableRef e = element.tableOr();
            if (!e) continue;
            const double freq = (*e)["freq"].numberOr(0);
            // The test freq > 0 keeps an entry of weight 0 from winning when r is 0.
            if (freq > 0 && freq >= r) {
                record = (*e)["number"].tableOr();
                break;
            }
            r -= freq;
        }
        if (!record) return nullptr;
    }
    // The copy keeps the style set below out of the configuration, and gives each drawn prize a
    // table of its own, which retrievePrize() needs to tell equal prizes apart.
    TableRef prize = vxlibrary::VXTable::copy(record);
    if (TableRef styles = (*prize)["styles"].tableOr(); styles && styles->length() > 0) {
        const auto n = static_cast<std::int64_t>(styles->length());
        prize->set("style", styles->at(platform::Runtime::current().random().range(1, n)));
    }
    return prize;
}

void PrizeManager::update() {
    const std::string today = localDate(now());
    const Value last = (*data_)["lastDate"];
    // A lastDate in the future, after a penalty or a clock set back, also ends here; a missing one
    // counts as due.
    if (last.isString() && today <= last.asString()) return;
    TableRef prize = drawPrize(today);
    if (!prize) return;
    if (!givePrize(prize)) return;
    data_->set("lastDate", today);
    save();
}

bool PrizeManager::givePrize(const TableRef& prize) {
    if (!prize) return false;
    const Value max = (*configuration_)["maxPrizes"];
    // Without a numeric maxPrizes there is no limit; with 3, a fourth prize is refused while three
    // wait.
    if (max.isNumber() && static_cast<double>(prizes()->length()) >= max.asNumber()) return false;
    prizes()->append(prize);
    post(std::static_pointer_cast<PrizeManager>(shared_from_this()), "givePrize", prize);
    return true;
}

void PrizeManager::retrievePrize(const TableRef& prize) {
    TableRef list = prizes();
    for (std::size_t i = 1; i <= list->length(); ++i) {
        // Compares the table references, not their contents, so the caller must pass the table
        // taken from the list.
        if (list->at(static_cast<std::int64_t>(i)).tableOr() != prize) continue;
        list->remove(static_cast<std::int64_t>(i));
        save();
        post(std::static_pointer_cast<PrizeManager>(shared_from_this()), "retrievePrize", prize);
        return;
    }
}

void PrizeManager::setPrizePenalty(double days) {
    // update() pays only once today is past lastDate, so a penalty of 2 days makes the third day
    // from now the next one to pay.
    const std::string date = localDate(now() + days * 24 * 3600);
    const Value last = (*data_)["lastDate"];
    if (!last.isString() || last.asString() < date) data_->set("lastDate", date);
    save();
}

void PrizeManager::save() {
    if (!vxlibrary::VXTableToFile::write(data_, fileName_, fileDirectory_))
        platform::warn("PrizeManager", "save", "could not write " + fileName_);
}

}  // namespace Care
