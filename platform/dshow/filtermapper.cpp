#include "filtermapper.h"

#include "comregistry.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string instanceKey(const CLSID& category, const std::string& instance)
{
    return "CLSID\\" + guidToString(category) + "\\Instance\\" + instance;
}

class CFilterMapper : public IFilterMapper2
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        return iid == IID_IFilterMapper2 ? answer(static_cast<IFilterMapper2*>(this), object)
                                         : IUnknown::QueryInterface(iid, object);
    }

    HRESULT RegisterFilter(const CLSID& filter, const char* name, void** moniker, const CLSID* category,
        const char* instance, const REGFILTER2* data) override
    {
        if (!name || !data || !category)
            return E_POINTER;
        if (data->dwVersion != 1 || (data->cPins && !data->rgPins))
            return E_INVALIDARG;
        if (moniker)
            *moniker = nullptr;
        const std::string key = instanceKey(*category, instance ? instance : guidToString(filter));
        char merit[16];
        std::snprintf(merit, sizeof merit, "0x%08X", data->dwMerit);
        bool ok = comreg::deleteKey(key) && comreg::setValue(key, "FriendlyName", name)
            && comreg::setValue(key, "CLSID", guidToString(filter)) && comreg::setValue(key, "Merit", merit);
        for (ULONG i = 0; ok && i < data->cPins; ++i) {
            const REGFILTERPINS& pin = data->rgPins[i];
            const std::string pinKey = key + "\\Pins\\" + std::to_string(i);
            ok = comreg::setValue(pinKey, "Name", pin.strName ? pin.strName : "")
                && comreg::setValue(pinKey, "Direction", pin.bOutput ? "Output" : "Input")
                && comreg::setValue(pinKey, "Rendered", pin.bRendered ? "1" : "0")
                && comreg::setValue(pinKey, "Zero", pin.bZero ? "1" : "0")
                && comreg::setValue(pinKey, "Many", pin.bMany ? "1" : "0")
                && comreg::setValue(pinKey, "ConnectsToFilter",
                    guidToString(pin.clsConnectsToFilter ? *pin.clsConnectsToFilter : GUID_NULL))
                && comreg::setValue(pinKey, "ConnectsToPin", pin.strConnectsToPin ? pin.strConnectsToPin : "");
            for (UINT t = 0; ok && t < pin.nMediaTypes; ++t) {
                const REGPINTYPES& type = pin.lpMediaType[t];
                ok = comreg::setValue(pinKey + "\\Types\\" + std::to_string(t), "Major",
                         guidToString(type.clsMajorType ? *type.clsMajorType : GUID_NULL))
                    && comreg::setValue(pinKey + "\\Types\\" + std::to_string(t), "Minor",
                        guidToString(type.clsMinorType ? *type.clsMinorType : GUID_NULL));
            }
        }
        return ok ? S_OK : REGDB_E_WRITEREGDB;
    }

    HRESULT UnregisterFilter(const CLSID* category, const char* instance, const CLSID& filter) override
    {
        if (!category)
            return E_POINTER;
        return comreg::deleteKey(instanceKey(*category, instance ? instance : guidToString(filter))) ? S_OK
                                                                                                  : REGDB_E_WRITEREGDB;
    }
};

} // namespace

HRESULT createFilterMapper(IUnknown* outer, const IID& iid, void** object)
{
    if (outer)
        return CLASS_E_NOAGGREGATION;
    auto* mapper = new CFilterMapper;
    const HRESULT hr = mapper->QueryInterface(iid, object);
    mapper->Release();
    return hr;
}

std::vector<RegisteredFilter> registeredFilters(const CLSID& category)
{
    std::vector<RegisteredFilter> filters;
    const std::string base = "CLSID\\" + guidToString(category) + "\\Instance";
    for (const std::string& instance : comreg::subKeys(base)) {
        const std::string key = base + "\\" + instance;
        const auto values = comreg::values(key);
        RegisteredFilter filter;
        const auto name = values.find("FriendlyName");
        const auto clsid = values.find("CLSID");
        const auto merit = values.find("Merit");
        if (name == values.end() || clsid == values.end() || !guidFromString(clsid->second, &filter.clsid))
            continue;
        filter.name = name->second;
        filter.merit = merit == values.end() ? 0 : DWORD(std::strtoul(merit->second.c_str(), nullptr, 0));
        for (const std::string& pinIndex : comreg::subKeys(key + "\\Pins")) {
            const auto pin = comreg::values(key + "\\Pins\\" + pinIndex);
            const auto pinName = pin.find("Name");
            const auto direction = pin.find("Direction");
            filter.pins.push_back({pinName == pin.end() ? "" : pinName->second,
                direction != pin.end() && direction->second == "Output"});
        }
        filters.push_back(filter);
    }
    return filters;
}
