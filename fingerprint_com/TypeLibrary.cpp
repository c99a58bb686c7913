/*
 * Builds a fixed, compile-time description of a type library holding one creatable class and its
 * one dual interface, and returns it through two accessors. Shared parameter arrays feed `kFuncs`,
 * where each row gives a dispatch identifier, an invoke kind, a name, parameters, a return type, a
 * help string and an `InvokeMember` thunk bound to the matching `IAPIInterface` member.
 * `kIAPIInterface` wraps that table. The coclass array and the interface array both point at that
 * one object, and `kLibrary` ties them together under the library identifier. All of it is
 * `constexpr` data in an anonymous namespace, so nothing is built at run time.
 */
#include "fingerprint_com/TypeLibrary.h"

#include "automation/DispatchTable.h"
#include "fingerprint_com/IAPIInterface.h"

namespace trivane {

namespace {
using automation::DISPATCH_METHOD;
using automation::DISPATCH_PROPERTYGET;
using automation::DISPATCH_PROPERTYPUT;
using automation::FuncInfo;
using automation::InvokeMember;
using automation::ParamInfo;
using automation::ValueType;
using I = IAPIInterface;

// The three invoke kinds are the only thing that tells a property's get row from its put row,
// since both rows share the identifier and name.
constexpr std::uint16_t kGet = DISPATCH_PROPERTYGET;
constexpr std::uint16_t kPut = DISPATCH_PROPERTYPUT;
constexpr std::uint16_t kMethod = DISPATCH_METHOD;
constexpr ValueType kInt = ValueType::Int32;
constexpr ValueType kText = ValueType::Text;
constexpr ValueType kVariant = ValueType::Variant;
constexpr ValueType kNone = ValueType::None;

// Every put row in the table takes this one `Int32` `newVal`, so any new integer property setter
// can reuse it.
constexpr ParamInfo kNewValue[] = {{u"newVal", kInt}};
// `OpenDevice` and `CloseDevice` share this list. `instanceNum` carries an extra `true` field that
// `deviceID` lacks.
constexpr ParamInfo kDevice[] = {{u"deviceID", kInt}, {u"instanceNum", kInt, true}};
constexpr ParamInfo kPayload[] = {{u"vPayload", kVariant}};
constexpr ParamInfo kVerify[] = {{u"enrolledFIR", kText}};
constexpr ParamInfo kVerifyMatch[] = {{u"capturedFIR", kText}, {u"enrolledFIR", kText}};
constexpr ParamInfo kCreateTemplate[] = {
    {u"storedTextFIR1", kVariant}, {u"storedTextFIR2", kVariant}, {u"vPayload", kVariant}};
// `DeviceID` is the only get row that takes an argument, so late-bound callers must pass
// `lDeviceID` when reading it.
constexpr ParamInfo kDeviceIndex[] = {{u"lDeviceID", kInt}};
constexpr ParamInfo kSkin[] = {{u"skinFileName", kText}};
constexpr ParamInfo kConvertDpi[] = {{u"storedTextFIR", kVariant}, {u"nSrcDPI", kInt}, {u"nDestDPI", kInt}};

// In vtable order; a property's get and put share their dispatch identifier.
constexpr FuncInfo kFuncs[] = {
    {1, kGet, u"Version", {}, kText, u"property Version", &InvokeMember<&I::get_Version>},
    {2, kGet, u"ErrorCode", {}, kInt, u"property ErrorCode", &InvokeMember<&I::get_ErrorCode>},
    {3, kGet, u"CaptureTimeout", {}, kInt, u"property CaptureTimeout", &InvokeMember<&I::get_CaptureTimeout>},
    {3, kPut, u"CaptureTimeout", kNewValue, kNone, u"property CaptureTimeout", &InvokeMember<&I::put_CaptureTimeout>},
    {4, kMethod, u"OpenDevice", kDevice, kNone, u"method OpenDevice", &InvokeMember<&I::OpenDevice>},
    {5, kMethod, u"CloseDevice", kDevice, kNone, u"method CloseDevice", &InvokeMember<&I::CloseDevice>},
    {6, kGet, u"FIRFormat", {}, kInt, u"property FIRFormat", &InvokeMember<&I::get_FIRFormat>},
    {6, kPut, u"FIRFormat", kNewValue, kNone, u"property FIRFormat", &InvokeMember<&I::put_FIRFormat>},
    {7, kGet, u"IsMatched", {}, kInt, u"property IsMatched", &InvokeMember<&I::get_IsMatched>},
    {8, kGet, u"FIRTextData", {}, kText, u"property FIRTextData", &InvokeMember<&I::get_FIRTextData>},
    {9, kMethod, u"Capture", {}, kNone, u"method Capture", &InvokeMember<&I::Capture>},
    {10, kMethod, u"Enroll", kPayload, kNone, u"method Enroll", &InvokeMember<&I::Enroll>},
    {11, kMethod, u"Verify", kVerify, kNone, u"method Verify", &InvokeMember<&I::Verify>},
    {12, kMethod, u"VerifyMatch", kVerifyMatch, kNone, u"method VerifyMatch", &InvokeMember<&I::VerifyMatch>},
    {13, kGet, u"SecurityLevel", {}, kInt, u"property SecurityLevel", &InvokeMember<&I::get_SecurityLevel>},
    {13, kPut, u"SecurityLevel", kNewValue, kNone, u"property SecurityLevel", &InvokeMember<&I::put_SecurityLevel>},
    {14, kGet, u"EnrollImageQuality", {}, kInt, u"property EnrollImageQuality",
     &InvokeMember<&I::get_EnrollImageQuality>},
    {14, kPut, u"EnrollImageQuality", kNewValue, kNone, u"property EnrollImageQuality",
     &InvokeMember<&I::put_EnrollImageQuality>},
    {15, kGet, u"VerifyImageQuality", {}, kInt, u"property VerifyImageQuality",
     &InvokeMember<&I::get_VerifyImageQuality>},
    {15, kPut, u"VerifyImageQuality", kNewValue, kNone, u"property VerifyImageQuality",
     &InvokeMember<&I::put_VerifyImageQuality>},
    {16, kMethod, u"CreateTemplate", kCreateTemplate, kNone, u"method CreateTemplate",
     &InvokeMember<&I::CreateTemplate>},
    {17, kMethod, u"AdjustDevice", {}, kNone, u"method AdjustDevice", &InvokeMember<&I::AdjustDevice>},
    {18, kGet, u"IsPayload", {}, kInt, u"property IsPayload", &InvokeMember<&I::get_IsPayload>},
    {19, kGet, u"PayloadData", {}, kText, u"property PayloadData", &InvokeMember<&I::get_PayloadData>},
    {20, kGet, u"PayloadLength", {}, kInt, u"property PayloadLength", &InvokeMember<&I::get_PayloadLength>},
    {21, kMethod, u"EnumerateDevice", {}, kNone, u"method EnumerateDevice", &InvokeMember<&I::EnumerateDevice>},
    {22, kGet, u"DeviceNum", {}, kInt, u"property DeviceNum", &InvokeMember<&I::get_DeviceNum>},
    {23, kGet, u"DeviceID", kDeviceIndex, kInt, u"property DeviceID", &InvokeMember<&I::get_DeviceID>},
    {24, kMethod, u"SetSkinResource", kSkin, kNone, u"method SetSkinResource", &InvokeMember<&I::SetSkinResource>},
    {25, kGet, u"MaxFingersForEnroll", {}, kInt, u"property MaxFingersForEnroll",
     &InvokeMember<&I::get_MaxFingersForEnroll>},
    {25, kPut, u"MaxFingersForEnroll", kNewValue, kNone, u"property MaxFingersForEnroll",
     &InvokeMember<&I::put_MaxFingersForEnroll>},
    {26, kMethod, u"ConvertDPI", kConvertDpi, kNone, u"method ConvertDPI", &InvokeMember<&I::ConvertDPI>},
    {27, kGet, u"WindowStyle", {}, kInt, u"property WindowStyle", &InvokeMember<&I::get_WindowStyle>},
    {27, kPut, u"WindowStyle", kNewValue, kNone, u"property WindowStyle", &InvokeMember<&I::put_WindowStyle>},
    {28, kMethod, u"CancelCapture", {}, kNone, u"method CancelCapture", &InvokeMember<&I::CancelCapture>},
};
// There are 28 dispatch identifiers, plus 7 put rows for identifiers 3, 6, 13, 14, 15, 25 and 27,
// which gives 35. Adding or dropping a row without changing this count stops the build.
static_assert(std::size(kFuncs) == 35, "IAPIInterface has 35 entries");

// `TYPEFLAG_FDUAL` with `TYPEFLAG_FOLEAUTOMATION` lets clients call either through the vtable or
// by dispatch identifier. Both routes therefore rely on `kFuncs` keeping vtable order.
constexpr automation::InterfaceInfo kIAPIInterface{
    IAPIInterface::Iid, u"IAPIInterface", u"IAPIInterface Interface",
    automation::TYPEFLAG_FDUAL | automation::TYPEFLAG_FOLEAUTOMATION, kFuncs};

// This is the library's only class. `TYPEFLAG_FCANCREATE` lets clients instantiate it, and its
// default interface is the same `kIAPIInterface` object that `kInterfaces` lists, so a class
// lookup and an interface lookup see one table.
constexpr automation::CoclassInfo kCoclasses[] = {
    {CLSID_APIInterface, u"APIInterface", u"APIInterface Class", automation::TYPEFLAG_FCANCREATE, &kIAPIInterface}};
constexpr const automation::InterfaceInfo* kInterfaces[] = {&kIAPIInterface};

// Major 1 and minor 0 give the 1.0 version named in the header, and both arrays are passed as
// whole ranges.
constexpr automation::TypeLibraryInfo kLibrary{
    LIBID_TRIVANECOMLib, u"TRIVANECOMLib", 1, 0, 0x409, u"Vellox & Quillon - Trivane SDK Add-on Pack",
    kCoclasses, kInterfaces};
} // namespace

// Both accessors return references to `constexpr` objects with static storage, valid for the whole
// run and identical on every call.
const automation::TypeLibraryInfo& TypeLibrary() { return kLibrary; }
const automation::InterfaceInfo& IAPIInterfaceInfo() { return kIAPIInterface; }

} // namespace trivane
