// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/apply_command.h"
#include "cli/cli_error.h"
#include "cli/uses_mods.h"
#include "cli/diff_games.h"
#include "cli/export_command.h"
#include "cli/import_command.h"
#include "cli/info_command.h"
#include "cli/pictures_command.h"
#include "core/base/file_io.h"

namespace tarvex::cli {

// Declares the command line with CLI11, parses it, and hands the options to the one command
// chosen. The option variables are bound by reference while the options are declared and filled by
// the parse, so they mean something only after it. A first argument that names no command is
// answered before the parse, with the list of commands. Parse failures, exceptions from a command
// and output that cannot be flushed end in status 2; help and version end in 0; otherwise the
// command's own status is returned.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"The item data of a Kordale game on the command line: the same fields, rules "
               "and safe writing as the Tarvex window.",
               "tarvex-cli"};
  // Exactly one subcommand has to be given, so just one of the dispatch lines below runs.
  app.require_subcommand(1);
  app.set_version_flag("--version", "tarvex-cli " TARVEX_VERSION);
  // On Windows CLI11 takes an argument that begins with / for an option; here it is a path
  // (an absolute path of Wine's Unix side, a folder of an MSYS shell). Subcommands inherit it.
  app.allow_windows_style_options(false);

  // Several subcommands bind the same variable (game, format, output, dry_run, any_build). They
  // cannot overwrite each other, because a run parses one subcommand.
  std::string game, game_b, file, format, output;
  std::vector<std::string> only, mods, prefer, replace;
  bool dry_run = false, any_build = false, keep = false;

  CLI::App* info = app.add_subcommand("info", "Show the build, the files, the tables' sizes and the patch state");
  info->add_option("GAME", game, "the game's executable")->required();

  CLI::App* exp = app.add_subcommand("export", "Write every field the window shows as JSON or CSV");
  exp->add_option("GAME", game, "the game's executable")->required();
  // No default is set: an empty format lets RunExport decide by the output's extension.
  exp->add_option("--format", format, "json (one file, every table) or csv (one table per file)")
      ->check(CLI::IsMember({"json", "csv"}));
  // "--only a,b" arrives as two entries.
  exp->add_option("--only", only, "tables to export, separated by commas")->delimiter(',');
  exp->add_option("-o,--output", output,
                  "file to write (default: standard output); for several CSV tables a folder");

  CLI::App* imp = app.add_subcommand("import", "Apply an export (whole or partial) through the window's edit rules");
  imp->add_option("GAME", game, "the game's executable")->required();
  imp->add_option("FILE", file, "a JSON export or one CSV table")->required();
  imp->add_flag("--dry-run", dry_run, "print the changes and write nothing");
  imp->add_flag("--any-build", any_build, "apply a JSON file made for another build by field name and item number");

  CLI::App* dif = app.add_subcommand("diff", "List every field that differs between two games of one build");
  dif->add_option("A", game, "the first game's executable")->required();
  dif->add_option("B", game_b, "the second game's executable")->required();
  // Left empty when not given, which RunDiff treats as text.
  dif->add_option("--format", format, "text (default) or json: a mod file that turns A into B")
      ->check(CLI::IsMember({"text", "json"}));
  dif->add_option("-o,--output", output, "file to write the mod file to (default: standard output)");

  CLI::App* app_mod = app.add_subcommand("apply", "Apply mod files made by diff --format json, field by field");
  app_mod->add_option("GAME", game, "the game's executable")->required();
  app_mod->add_option("MOD", mods, "mod files, applied in this order")->required();
  app_mod->add_flag("--dry-run", dry_run, "print the changes (or conflicts) and write nothing");
  app_mod->add_flag("--any-build", any_build, "apply mod files made for another build by field name and item number");
  app_mod->add_option("--prefer", prefer,
                      "settle every conflict this mod file takes part in by its values (may be given again: "
                      "the first given wins)");
  app_mod->add_flag("--keep", keep, "settle every other conflict by keeping the game's values");

  CLI::App* pics = app.add_subcommand("pictures", "Write every item's pictures as PNG files, or replace an item's picture from one");
  pics->add_option("GAME", game, "the game's executable")->required();
  CLI::Option* pics_out = pics->add_option("-o,--output", output, "the folder for the PNG files (0005-big.png, 0005-small.png, ...)");
  // Takes three values together, so the vector is either empty or holds the item, the kind and the
  // image in that order; the dispatch below indexes it on that ground.
  CLI::Option* pics_replace =
      pics->add_option("--replace", replace, "ITEM big|small IMAGE.png: the item's big or small picture from a PNG file")
          ->expected(3)
          ->type_name("ITEM KIND IMAGE");
  // Giving both is a parse error, so a request never has an output folder and a replacement at
  // once.
  pics_out->excludes(pics_replace);
  pics->add_flag("--dry-run", dry_run, "with --replace: print what would be written and write nothing");

  // The first argument names the command; CLI11 would only say that one is missing.
  if (argc > 1 && argv[1][0] != '-') {
    const std::string_view given = argv[1];
    std::string commands;
    bool known = false;
    // The null filter lists all registered subcommands; calling without a filter would list the
    // parsed ones, and nothing is parsed yet.
    for (const CLI::App* sub : std::as_const(app).get_subcommands(nullptr)) {
      commands += (commands.empty() ? "" : ", ") + sub->get_name();
      known = known || sub->get_name() == given;
    }
    if (!known) {
      err << "tarvex-cli: unknown command '" << ShortPrefix(given) << "' (commands: " << commands
          << "; see tarvex-cli --help)\n";
      return 2;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports help and version as exceptions too, with code 0. Its other codes are folded
    // into 2, since 1 already means a difference or a conflict.
    return app.exit(e, out, err) == 0 ? 0 : 2;
  }

  try {
    // Arguments are UTF-8 (main converts them on Windows); paths are made from them as such.
    int status = 2;
    // A subcommand converts to true when the parse met it.
    if (*info) status = RunInfo(PathFromText(game), out);
    if (*exp) status = RunExport({PathFromText(game), format, only, PathFromText(output)}, out, err);
    if (*imp) status = RunImport({PathFromText(game), PathFromText(file), dry_run, any_build}, out, err);
    if (*dif) status = RunDiff({PathFromText(game), PathFromText(game_b), format, PathFromText(output)}, out, err);
    if (*pics) {
      // Filled by position, so the order here must follow the members of PicturesRequest. The
      // replace flag comes from whether --replace gave any values.
      PicturesRequest r{PathFromText(game), PathFromText(output), !replace.empty(), {}, {}, {}, dry_run};
      if (r.replace) r.item = replace[0], r.kind = replace[1], r.image = PathFromText(replace[2]);
      status = RunPictures(r, out);
    }
    if (*app_mod) {
      ApplyOptions o{PathFromText(game), {}, dry_run, any_build, {}, keep};
      // The order of the command line is kept: mods are applied in it, and among the preferred
      // files the first wins.
      for (const std::string& m : mods) o.mods.push_back(PathFromText(m));
      for (const std::string& m : prefer) o.prefer.push_back(PathFromText(m));
      status = RunApply(o, out, err);
    }
    // An answer that never reached its reader (a full disk, a closed pipe) is no success.
    if (!out.flush()) {
      // Buffered output may fail no earlier than the flush, so this check comes after the command
      // and overrides its status.
      err << "tarvex-cli: cannot write to standard output\n";
      return 2;
    }
    return status;
  } catch (const CliError& e) {
    err << "tarvex-cli: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    // Other standard exceptions, such as running out of memory, are reported in the same form
    // instead of ending the program abruptly.
    err << "tarvex-cli: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace tarvex::cli
