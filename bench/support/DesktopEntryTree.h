#pragma once

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace quorelle::bench {

// A desktop installation with 1,000 desktop entries spread the way a full one spreads them:
// most in the distribution's folder (some in sub-folders, whose ids carry the folder's name),
// some in a vendor folder, and the user's own folder, which also overrides system entries.
// Entries carry what real ones carry: translations, actions, categories, MIME types; some are
// hidden from the menus (NoDisplay, Hidden, another desktop only). Every Exec and TryExec
// program exists in `bin()`, so the menus would show all entries not hidden on purpose.
class DesktopEntryTree {
  public:
    static constexpr int kEntryCount = 1000;
    static constexpr int kBrowser = 0;
    static constexpr const char* kDesktop = "GNOME";

    explicit DesktopEntryTree(std::filesystem::path root) : root_(std::move(root)) {
        for (int index = 0; index < kSystemEntries; ++index) {
            const std::string id = entryId(index);
            const bool inSubFolder = index % 14 == 7;
            write(inSubFolder ? system() / "suite" / id.substr(kSuitePrefix.size()) : system() / id,
                  entry(index));
        }
        for (int index = kSystemEntries; index < kSystemEntries + kVendorEntries; ++index) {
            write(vendor() / entryId(index), entry(index));
        }
        writeUserEntries();
        for (int index = 0; index < kEntryCount; ++index) {
            writeProgram(program(index));
        }
        writeDefaultBrowser();
    }

    // XDG_DATA_DIRS, most important first, and XDG_DATA_HOME.
    std::string dataDirs() const {
        return (root_ / "vendor").string() + ":" + (root_ / "system").string();
    }
    std::filesystem::path dataHome() const { return root_ / "user"; }
    std::filesystem::path configHome() const { return root_ / "config"; }
    std::filesystem::path bin() const { return root_ / "bin"; }

  private:
    static constexpr int kSystemEntries = 850;
    static constexpr int kVendorEntries = 100;
    // The user's folder holds the rest: overrides of system entries first, then own entries.
    static constexpr int kUserOverrides = 30;
    static constexpr std::string_view kSuitePrefix = "suite-";

    std::filesystem::path system() const { return root_ / "system" / "applications"; }
    std::filesystem::path vendor() const { return root_ / "vendor" / "applications"; }
    std::filesystem::path user() const { return root_ / "user" / "applications"; }

    static std::string program(int index) { return "app" + std::to_string(index); }

    static std::string entryId(int index) {
        if (index == kBrowser) {
            return "org.example.Browser.desktop";
        }
        if (index < kSystemEntries && index % 14 == 7) {
            return std::string(kSuitePrefix) + program(index) + ".desktop";
        }
        return index % 2 == 0 ? "org.example.App" + std::to_string(index) + ".desktop"
                              : program(index) + ".desktop";
    }

    static std::string name(int index) {
        static constexpr std::array<const char*, 12> subjects = {"Photo", "Text", "Disk", "Map",
                                                                 "Mail",  "Chat", "Code", "Music",
                                                                 "Video", "Note", "Font", "System"};
        static constexpr std::array<const char*, 8> kinds = {
            "Editor", "Viewer", "Player", "Manager", "Studio", "Browser", "Monitor", "Tool"};
        return std::string(subjects[index % subjects.size()]) + " " +
               kinds[(index / subjects.size()) % kinds.size()] + " " + std::to_string(index);
    }

    // The keys of one locale; one entry in ten is translated into many languages, the others
    // into two, as a desktop with a mix of large and small projects has them.
    static std::string translations(int index) {
        static constexpr std::array<const char*, 30> manyLocales = {
            "ar", "bg", "ca", "cs", "da",    "de", "el", "es", "et", "eu",
            "fi", "fr", "gl", "he", "hu",    "id", "it", "ja", "ko", "lt",
            "nb", "nl", "pl", "pt", "pt_BR", "ru", "sk", "sv", "uk", "zh_CN"};
        static constexpr std::array<const char*, 2> fewLocales = {"de", "fr"};
        std::string keys;
        const auto translate = [&](const char* locale) {
            keys += "Name[" + std::string(locale) + "]=" + name(index) + " (" + locale + ")\n";
            keys += "Comment[" + std::string(locale) + "]=Work with files of kind " +
                    std::to_string(index) + " (" + locale + ")\n";
        };
        if (index % 10 == 0) {
            for (const char* locale : manyLocales) {
                translate(locale);
            }
        } else {
            for (const char* locale : fewLocales) {
                translate(locale);
            }
        }
        return keys;
    }

    // `overrides` go right below the group header, ahead of any action group.
    static std::string entry(int index, const std::string& overrides = "") {
        static constexpr std::array<const char*, 6> categories = {
            "Graphics;Viewer;", "Office;TextEditor;", "System;Monitor;",
            "Network;Email;",   "AudioVideo;Player;", "Development;IDE;"};
        std::string text = "[Desktop Entry]\n" + overrides + "Type=Application\nVersion=1.0\n";
        text += "Name=" + name(index) + "\n";
        text += "GenericName=Application " + std::to_string(index) + "\n";
        text += "Comment=Work with files of kind " + std::to_string(index) + "\n";
        text += translations(index);
        text += "Exec=" + program(index) + " %U\n";
        if (index % 4 == 0) {
            text += "TryExec=" + program(index) + "\n";
        }
        text += "Icon=" + program(index) + "\n";
        text += index % 15 == 0 ? "Terminal=true\n" : "Terminal=false\n";
        text += "Categories=" + std::string(categories[index % categories.size()]) + "\n";
        text += "Keywords=kind" + std::to_string(index) + ";files;\n";
        text += "StartupNotify=true\n";
        if (index == kBrowser) {
            text += "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n";
        } else if (index % 5 == 0) {
            text += "MimeType=text/plain;application/x-kind" + std::to_string(index) + ";\n";
        }
        if (index % 12 == 11) {
            text += "NoDisplay=true\n";
        }
        if (index % 97 == 96) {
            text += "Hidden=true\n";
        }
        if (index % 40 == 39) {
            text += "OnlyShowIn=KDE;\n";
        }
        if (index % 8 == 0) {
            text += "Actions=new-window;\n\n[Desktop Action new-window]\nName=New Window\n";
            text += "Exec=" + program(index) + " --new-window\n";
        }
        return text;
    }

    // A third of the overrides remove a system entry, a third hide it, a third rename it.
    void writeUserEntries() const {
        for (int override = 0; override < kUserOverrides; ++override) {
            const int index = 1 + override * 25;
            std::string text = entry(index, override % 3 == 0   ? "Hidden=true\n"
                                            : override % 3 == 1 ? "NoDisplay=true\n"
                                                                : "");
            if (override % 3 == 2) {
                text.replace(text.find("Name="), 5, "Name=My ");
            }
            write(user() / entryId(index), text);
        }
        for (int index = kSystemEntries + kVendorEntries; index < kEntryCount - kUserOverrides;
             ++index) {
            write(user() / entryId(index), entry(index));
        }
    }

    void writeDefaultBrowser() const {
        write(configHome() / "mimeapps.list",
              "[Default Applications]\nx-scheme-handler/http=" + entryId(kBrowser) +
                  "\nx-scheme-handler/https=" + entryId(kBrowser) + "\n");
    }

    void writeProgram(const std::string& name) const {
        const std::filesystem::path path = bin() / name;
        write(path, "#!/bin/sh\n");
        ::chmod(path.c_str(), 0755);
    }

    static void write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path);
        file << text;
        if (!file) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }

    std::filesystem::path root_;
};

}  // namespace quorelle::bench
