// The resources every Windows program of Velmor carries, read back from the
// built executables the way Windows reads them: the version record through
// the version API, the icon pictures through the icon API, the manifest, and
// the Windows version the PE header asks for.
//
// The programs checked are the ones the build ships (VELMOR_PROGRAM_PATHS);
// with VELMOR_PROGRAMS_DIR set, their copies of the same names in that folder,
// such as the ones unpacked from the zip.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/build_path.h"

namespace velmor {
namespace {

std::vector<std::filesystem::path> ShippedPrograms() {
  std::vector<std::filesystem::path> programs;
  const std::string built = VELMOR_PROGRAM_PATHS;
  const char* copies = std::getenv("VELMOR_PROGRAMS_DIR");
  for (size_t start = 0; start <= built.size();) {
    size_t end = built.find('|', start);
    if (end == std::string::npos) end = built.size();
    auto path = testing::BuildPath(built.substr(start, end - start));
    if (copies && *copies) path = testing::BuildPath(copies) / path.filename();
    programs.push_back(path);
    start = end + 1;
  }
  return programs;
}

// The resource types by number, the same with and without UNICODE.
const LPCWSTR kIcon = MAKEINTRESOURCEW(3);
const LPCWSTR kIconGroup = MAKEINTRESOURCEW(14);
const LPCWSTR kManifest = MAKEINTRESOURCEW(24);

struct ModuleDeleter {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter>;

// The program's resources, without running any of its code.
Module LoadResources(const std::filesystem::path& program) {
  return Module(LoadLibraryExW(program.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

std::vector<BYTE> ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  return std::vector<BYTE>(data, data + SizeofResource(module, found));
}

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  reinterpret_cast<std::vector<ULONG_PTR>*>(names)->push_back(reinterpret_cast<ULONG_PTR>(name));
  return TRUE;  // only numbered resources here, so the name is its number
}

std::vector<ULONG_PTR> ResourceNumbers(HMODULE module, LPCWSTR type) {
  std::vector<ULONG_PTR> numbers;
  EnumResourceNamesW(module, type, CollectName, reinterpret_cast<LONG_PTR>(&numbers));
  return numbers;
}

class ProgramResources : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ProgramResources, CarryTheVersionRecord) {
  const std::wstring program = GetParam().wstring();
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
  ASSERT_NE(size, 0u) << "no version record";
  std::vector<BYTE> record(size);
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, record.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 2));  // .2.0
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(0, 2));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  // The strings are looked up as Explorer does: under the first language and
  // code page the record names.
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_GE(length, 2 * sizeof(WORD));
  wchar_t block[64];
  swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);

  // Keys and values are ASCII, so they compare as plain strings.
  const struct {
    std::string key;
    std::string value;
  } expected[] = {
      {"FileDescription", "Tamagotchi item renamer"},
      {"FileVersion", "1.0.2.0"},
      {"ProductVersion", "1.0.2.0"},
      {"InternalName", "Velmor"},
      {"CompanyName", ""},
      {"ProductName", ""},
      {"LegalTrademarks", ""},
  };
  for (const auto& [key, value] : expected) {
    wchar_t* text = nullptr;
    UINT chars = 0;
    const std::wstring path = block + std::wstring(key.begin(), key.end());
    if (!VerQueryValueW(record.data(), path.c_str(), reinterpret_cast<void**>(&text), &chars) || !text) {
      ADD_FAILURE() << "no " << key << " entry";
      continue;
    }
    // The length counts the final NUL or not, depending on the writer.
    const std::wstring found(text);
    EXPECT_EQ(std::string(found.begin(), found.end()), value) << key;
  }
}

// Every size Windows asks a program's icon for, each one a picture the icon
// API decodes, with a transparent surround and an opaque middle.
TEST_P(ProgramResources, CarryTheIconAtEverySize) {
  Module module = LoadResources(GetParam());
  ASSERT_TRUE(module) << "cannot read " << GetParam().string();
  const auto groups = ResourceNumbers(module.get(), kIconGroup);
  ASSERT_FALSE(groups.empty()) << "no icon";

  // The directory of the first icon group, the one Explorer shows.
  auto directory = ResourceBytes(module.get(), MAKEINTRESOURCEW(groups.front()), kIconGroup);
#pragma pack(push, 2)
  struct Entry {
    BYTE width, height, colors, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
  };
#pragma pack(pop)
  ASSERT_GE(directory.size(), 6u);
  const WORD count = *reinterpret_cast<const WORD*>(&directory[4]);
  ASSERT_EQ(directory.size(), 6u + count * sizeof(Entry));

  std::set<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    Entry entry;
    std::memcpy(&entry, &directory[6 + i * sizeof(Entry)], sizeof entry);
    const int side = entry.width == 0 ? 256 : entry.width;
    sizes.insert(side);
    SCOPED_TRACE("the " + std::to_string(side) + "-pixel picture");
    EXPECT_EQ(entry.bits, 32);  // full colour with alpha

    auto picture = ResourceBytes(module.get(), MAKEINTRESOURCEW(entry.id), kIcon);
    ASSERT_EQ(picture.size(), entry.bytes);
    HICON icon = CreateIconFromResourceEx(picture.data(), static_cast<DWORD>(picture.size()), TRUE,
                                          0x00030000, side, side, LR_DEFAULTCOLOR);
    ASSERT_TRUE(icon) << "Windows cannot decode it";
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = side;
    format.bmiHeader.biHeight = -side;  // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(side * side);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, info.hbmColor, 0, side, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    EXPECT_EQ(bitmap.bmWidth, side);
    EXPECT_EQ(bitmap.bmHeight, side);
    ASSERT_EQ(rows, side);
    const auto alpha = [&](int x, int y) { return pixels[y * side + x] >> 24; };
    EXPECT_EQ(alpha(0, 0), 0u) << "the corner shows through";
    EXPECT_EQ(alpha(side / 2, side / 2), 255u) << "the middle is drawn";
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

TEST_P(ProgramResources, CarryTheManifest) {
  Module module = LoadResources(GetParam());
  ASSERT_TRUE(module) << "cannot read " << GetParam().string();
  // One manifest, the one Windows reads at start-up; a second would leave it
  // to the toolchain which one wins.
  EXPECT_EQ(ResourceNumbers(module.get(), kManifest), std::vector<ULONG_PTR>{1});
  auto bytes = ResourceBytes(module.get(), MAKEINTRESOURCEW(1), kManifest);
  const std::string manifest(bytes.begin(), bytes.end());
  for (const char* part : {
           R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
           ">PerMonitorV2, PerMonitor</dpiAwareness>",
           ">true</longPathAware>",
           R"(<requestedExecutionLevel level="asInvoker")",
       }) {
    EXPECT_NE(manifest.find(part), std::string::npos) << "the manifest lacks " << part;
  }
}

// A header claiming Windows XP would let the loader start a program that
// needs Windows 7's calls (GetTickCount64 among them) and fail in them.
TEST_P(ProgramResources, AskForWindows7OrLater) {
  std::ifstream file(GetParam(), std::ios::binary);
  ASSERT_TRUE(file) << "cannot read " << GetParam().string();
  const std::vector<char> image((std::istreambuf_iterator<char>(file)), {});
  IMAGE_DOS_HEADER dos;
  ASSERT_GE(image.size(), sizeof dos);
  std::memcpy(&dos, image.data(), sizeof dos);
  IMAGE_NT_HEADERS64 nt;
  ASSERT_GE(image.size(), dos.e_lfanew + sizeof nt);
  std::memcpy(&nt, image.data() + dos.e_lfanew, sizeof nt);
  ASSERT_EQ(nt.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
  const auto& header = nt.OptionalHeader;
  EXPECT_EQ(header.MajorSubsystemVersion * 100 + header.MinorSubsystemVersion, 601);
  EXPECT_EQ(header.MajorOperatingSystemVersion * 100 + header.MinorOperatingSystemVersion, 601);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ProgramResources, ::testing::ValuesIn(ShippedPrograms()),
                         [](const auto& info) {
                           std::string name = info.param.stem().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace velmor
