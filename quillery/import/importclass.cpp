#include "quillery/import/importclass.h"

#include <strings.h>

#include "platform/dos/dos.h"
#include "platform/wps/names.h"
#include "platform/wps/shell.h"
#include "platform/wps/wpfolder.h"
#include "quillery/import/definitionreader.h"
#include "quillery/import/importrecords.h"
#include "quillery/import/oidlsource.h"
#include "quillery/object/methodlistdir.h"
#include "quillery/object/notebookdata.h"
#include "quillery/pages/pageframe.h"
#include "quillery/records/compopt.h"
#include "quillery/records/include.h"
#include "quillery/records/metapcls.h"
#include "quillery/records/pagestore.h"
#include "quillery/records/stem.h"

namespace {

constexpr const char* kNotebookClass = "ClassNotebook";

std::string_view TextOf(PCSZ text) { return text ? std::string_view(text) : std::string_view(); }

// The OIDL file name of page 1: the file's own name; a name without a period gets ".csc", as
// page 1 gives it to a typed name. The file of another language keeps its stem with ".csc",
// so that a compile writes the OIDL file beside it instead of over it.
bool OidlName(const std::string& file, const DefinitionReader& reader, std::string* name,
              ImportProblems* problems) {
  *name = OidlFileName(file);
  constexpr std::string_view kOidlExtension = ".csc";
  if (reader.extension != kOidlExtension) {
    std::size_t period = name->rfind('.');
    if (period != std::string::npos) name->erase(period);
    *name += kOidlExtension;
  } else if (name->find('.') == std::string::npos) {
    problems->warning(0, "page 1 takes the OIDL file name " + Quoted(*name) + " as " +
                             Quoted(*name + ".csc") + ", as for a typed name without a period");
    *name += ".csc";
  }
  if (name->size() <= kEntryLimit) return true;
  problems->error(0, "the file's name has " + std::to_string(name->size()) +
                         " characters; page 1 holds " + std::to_string(kEntryLimit));
  return false;
}

// The title of the new notebook: the class name, as the Class page titles it; a class name
// that is no title leaves the notebook the class's own title, and is told.
std::string NotebookTitle(M_WPObject* notebookClass, const ClassDefinition& definition,
                          ImportProblems* problems) {
  std::string title(definition.className);
  std::string problem = WpsTitleProblem(title);
  if (problem.empty()) return title;
  std::string own = notebookClass->wpclsQueryTitle();
  problems->warning(definition.classLine, "the notebook keeps the title " + Quoted(own) +
                                              ": the class name is no title (" + problem + ")");
  return own;
}

// Puts the filled notebook in the folder under its title. A title whose object the folder
// cannot take (its path would be too long) leaves the notebook the class's own title, and is
// told.
bool PlaceNotebook(WPObject* notebook, M_WPObject* notebookClass, const std::string& title,
                   const ClassDefinition& definition, ImportProblems* problems) {
  WpsShell& shell = *WpsShell::current();
  if (shell.placeStaged(notebook, title)) return true;
  std::string own = notebookClass->wpclsQueryTitle();
  if (own == title || !shell.placeStaged(notebook, own)) return false;
  problems->warning(definition.classLine, "the notebook keeps the title " + Quoted(own) +
                                              ": the folder takes no object of that title");
  return true;
}

// Page 1 as a new notebook's page shows it, with the OIDL file name typed in. Its loader also
// derives the parent data from the folders, as the page's creation does; the SOM version
// flag follows the V1.0 button, as page 1 keeps it.
bool WriteCompilerSetup(WPObject* notebook, ClassNotebookData& data, const std::string& name) {
  NotebookMemory memory(notebook);
  CompilerSetupRecord* setup = NewRecord<CompilerSetupRecord>(memory);
  if (!setup) return false;
  getcomp1(notebook, setup);
  memory.setText(&setup->oidlFileName, name);
  data.somVersionFlag = setup->v10Flag;
  BOOL written = putcomp1(notebook, setup);
  DeleteRecord(memory, setup);
  return written;
}

bool WriteClassPages(WPObject* notebook, const ClassDefinition& definition,
                     ImportProblems* problems) {
  NotebookMemory memory(notebook);
  RecordSlots records{};
  bool written = BuildRecords(memory, definition, &records);
  if (!written) {
    problems->error(0, "the notebook has no memory left for the pages' records");
  } else if (int failed = WritePages(notebook, records)) {
    problems->error(0, "page " + std::to_string(failed) + " of the notebook cannot be written");
    written = false;
  }
  ReleaseRecords(memory, &records);
  return written;
}

// A compile loads the parent class from the folder that holds the notebook and its interface
// file from the include table: a file that names others is told so.
void CompareWithFolder(WPObject* notebook, const ClassDefinition& d, ImportProblems* problems) {
  NotebookMemory memory(notebook);
  IncludeRecord* include = NewRecord<IncludeRecord>(memory);
  if (include && getincl1(notebook, include) &&
      strcasecmp(std::string(TextOf(include->parentFile)).c_str(),
                 std::string(d.parentFile.name).c_str()) != 0)
    problems->warning(d.parentFile.line,
                      "the include table gives " + Quoted(TextOf(include->parentFile)) +
                          " for the class of the notebook's folder; a compile includes it "
                          "instead of " + Quoted(d.parentFile.name));
  DeleteRecord(memory, include);
  ParentClassRecord* parent = NewRecord<ParentClassRecord>(memory);
  if (parent && getpcls1(notebook, parent) && TextOf(parent->name) != d.parentName)
    problems->warning(d.parentLine, "the parent class " + Quoted(d.parentName) +
                                        " is not the title of the notebook's folder, " +
                                        Quoted(TextOf(parent->name)) +
                                        ", which a notebook takes as its parent class");
  DeleteRecord(memory, parent);
}

// A notebook that could not be filled goes again with what was written of it.
void Discard(WPObject* notebook, const ClassNotebookData* data) {
  if (data) {
    DeletePageSet(std::string(DataText(data->notebookDirectory)),
                  std::string(DataText(data->notebookId)));
    if (data->ownMethodListFile[0] != '\0')
      DosDelete(JoinPath(std::string(DataText(data->methodListDirectory)),
                         std::string(DataText(data->ownMethodListFile)))
                    .c_str());
  }
  notebook->wpDelete(0);
}

bool Fill(WPObject* notebook, ClassNotebookData& data, const ClassDefinition& definition,
          const std::string& oidlName, ImportProblems* problems) {
  // As the opening of the settings does, then the naming of the class on the Class page.
  SetDataText(data.methodListDirectory, LocateMethodListDirectory());
  SetDataText(data.ownMethodListFile, MethodListFileName(definition.className));
  SetDataText(data.classPrefix, definition.classPrefix);
  // The staged notebook's record names its page set and its method-list file before either
  // is written, so that a start that finds it left by a killed import deletes them with it.
  if (!notebook->wpSaveImmediate()) {
    problems->error(0, "the notebook's state cannot be saved");
    return false;
  }
  if (!WriteCompilerSetup(notebook, data, oidlName)) {
    problems->error(0, "page 1 of the notebook cannot be written");
    return false;
  }
  if (!WriteClassPages(notebook, definition, problems)) return false;
  CompareWithFolder(notebook, definition, problems);
  if (!notebook->wpSaveImmediate()) {
    problems->error(0, "the notebook's state cannot be saved");
    return false;
  }
  return true;
}

}  // namespace

WPObject* ImportClassFile(const std::string& file, WPFolder* folder, ImportProblems* problems) {
  std::string text, why;
  if (!ReadOidlFile(file, &text, &why)) {
    problems->error(0, "the file " + why);
    return nullptr;
  }
  ClassDefinition definition;
  const DefinitionReader& reader = DefinitionReaderFor(text, file);
  reader.parse(text, &definition, problems);
  std::string oidlName;
  if (problems->refused() || !OidlName(file, reader, &oidlName, problems)) return nullptr;

  auto* notebookClass = dynamic_cast<M_WPObject*>(
      SOMClassMgrObject->somFindClass(somIdFromString(kNotebookClass), 0, 0));
  if (!notebookClass) {
    problems->error(0, "the shell knows no class ClassNotebook");
    return nullptr;
  }
  // The notebook is made out of sight and filled, then put in place with one rename: a kill at
  // any moment leaves either no notebook or the whole one, and the next start deletes a staged
  // one that was left.
  std::string title = NotebookTitle(notebookClass, definition, problems);
  WPObject* notebook = WpsShell::current()->createStaged(notebookClass, title, folder);
  if (!notebook) {
    problems->error(0, "no class notebook could be made in the folder");
    return nullptr;
  }
  ClassNotebookTakeDataToken(notebookClass);
  ClassNotebookData* data = ClassNotebookGetData(notebook);
  if (!data) problems->error(0, "the new object is no class notebook");
  bool made = data && Fill(notebook, *data, definition, oidlName, problems);
  if (made && !PlaceNotebook(notebook, notebookClass, title, definition, problems)) {
    problems->error(0, "no class notebook could be made in the folder");
    made = false;
  }
  if (!made) {
    Discard(notebook, data);
    return nullptr;
  }
  return notebook;
}
