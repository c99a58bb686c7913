/*
 * Implements IDispatch name lookup and invocation on top of an InterfaceInfo table.
 * GetIDsOfNamesFrom maps a member name to its id and parameter names to zero-based positions.
 * InvokeFrom uses FindFunc to choose the entry whose id matches and whose kind shares a bit with
 * the caller's flags. It then checks the argument count against the required and total parameters
 * and hands off to that entry's invoker.
 */
#include "automation/DispatchTable.h"

#include <algorithm>

namespace automation {

namespace {
char16_t FoldCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Inline: every late-bound call looks its member up, and most names differ in length already.
inline bool SameName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

// Searches every entry with this id, so a parameter named only on a property-put entry still
// resolves.
DISPID ParamPosition(const InterfaceInfo& info, DISPID member, std::u16string_view name) {
  for (const FuncInfo& func : info.funcs) {
    if (func.id != member) continue;
    for (std::size_t i = 0; i < func.params.size(); ++i)
      if (SameName(func.params[i].name, name)) return static_cast<DISPID>(i);
  }
  return DISPID_UNKNOWN;
}

std::size_t RequiredParams(const FuncInfo& func) {
  return static_cast<std::size_t>(
      std::count_if(func.params.begin(), func.params.end(), [](const ParamInfo& p) { return !p.optional; }));
}
} // namespace

HRESULT GetIDsOfNamesFrom(const InterfaceInfo& info, std::span<const std::u16string_view> names,
                          std::span<DISPID> ids) {
  if (names.empty() || ids.size() < names.size()) return E_INVALIDARG;
  // Every slot, even one beyond names.size(), starts as DISPID_UNKNOWN, so names that are not
  // found are already marked.
  std::fill(ids.begin(), ids.end(), DISPID_UNKNOWN);
  const auto func = std::find_if(info.funcs.begin(), info.funcs.end(),
                                 [&](const FuncInfo& f) { return SameName(f.name, names[0]); });
  if (func == info.funcs.end()) return DISP_E_UNKNOWNNAME;
  ids[0] = func->id;
  HRESULT hr = S_OK;
  // An unknown parameter name does not stop the loop: the other ids are still filled, and the call
  // returns DISP_E_UNKNOWNNAME.
  for (std::size_t i = 1; i < names.size(); ++i) {
    ids[i] = ParamPosition(info, func->id, names[i]);
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

const FuncInfo* FindFunc(const InterfaceInfo& info, DISPID member, std::uint16_t flags) {
  // A caller that combines method and property get is served by a method first. One pass over the
  // entries: this runs for every late-bound call.
  const auto rank = [](std::uint16_t kind) { return kind == DISPATCH_PROPERTYPUT ? 0 : kind == DISPATCH_METHOD ? 1 : 2; };
  const FuncInfo* best = nullptr;
  for (const FuncInfo& func : info.funcs)
    if (func.id == member && (flags & func.kind) && (!best || rank(func.kind) < rank(best->kind))) best = &func;
  return best;
}

HRESULT InvokeFrom(const InterfaceInfo& info, IDispatch& object, DISPID member, std::uint16_t flags,
                   std::span<const Variant> args, Variant* result, std::uint32_t* argError) {
  const FuncInfo* func = FindFunc(info, member, flags);
  if (!func || !func->invoke) return DISP_E_MEMBERNOTFOUND;
  // Optional parameters widen the range: three parameters, one of them optional, accept two or
  // three arguments.
  if (args.size() < RequiredParams(*func) || args.size() > func->params.size()) return DISP_E_BADPARAMCOUNT;
  // The result is cleared before the invoker runs, so an invoker that fails without writing it
  // leaves an empty Variant.
  if (result) *result = Variant();
  return func->invoke(object, args, result, argError);
}

} // namespace automation
