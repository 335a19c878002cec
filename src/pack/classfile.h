#pragma once
// A reader of Java class files (the JVM's class file format): the constant pool, the class's
// name, supertypes and generic signature, its fields and methods with their descriptors and
// signatures, and the annotations the runtime sees on the class, its members and their
// parameters. Every count, length and index is checked against the bytes before it is used: a
// damaged or hostile class is refused with a reason, never read past its end. Qt Core only.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <vector>

class QDataStream;

namespace tf::pack::jvm {

// One element value of an annotation: a constant, a string, an enum constant, a class, or an
// array of values. Nested annotations are read (to step over them) but not kept.
struct ElementValue {
  char tag = 0;        // the class file's tag: B C D F I J S Z s e c [ @
  QByteArray text;     // s: the string; e: the constant's name; c: the class's descriptor
  qint64 integer = 0;  // B C I J S Z
  double real = 0;     // D F
  std::vector<ElementValue> array;  // [
};

struct Annotation {
  QByteArray type;  // the annotation's descriptor: "Lstanhebben/zenscript/annotations/ZenMethod;"
  std::vector<std::pair<QByteArray, ElementValue>> elements;
  // The element of that name, or nullptr.
  const ElementValue* element(QByteArrayView name) const;
  // A string element's text (empty when it is missing or of another kind).
  QByteArray string(QByteArrayView name) const;
};

enum Access : quint16 {
  kPublic = 0x0001,
  kStatic = 0x0008,
  kFinal = 0x0010,
  kInterface = 0x0200,
  kAbstract = 0x0400,
  kSynthetic = 0x1000,
  kBridge = 0x0040,  // methods
  kAnnotation = 0x2000,
};

struct Member {
  quint16 access = 0;
  QByteArray name, descriptor;
  QByteArray signature;  // the generic signature, when the class file has one
  std::vector<Annotation> annotations;
  // Per parameter (methods): its annotations; shorter than the parameters when the class file
  // lists fewer.
  std::vector<std::vector<Annotation>> parameterAnnotations;
  QList<QByteArray> parameterNames;  // from MethodParameters or the local variable table
  // A method whose whole body returns one class constant ("return X.class;"): that class's
  // internal name.
  QByteArray returnsClass;
  const Annotation* annotation(QByteArrayView type) const;
};

struct ClassFile {
  quint16 access = 0;
  QByteArray name;  // internal form: "crafttweaker/api/item/IItemStack"
  QByteArray superName;
  QList<QByteArray> interfaces;
  QByteArray signature;
  std::vector<Annotation> annotations;
  std::vector<Member> fields, methods;
  const Annotation* annotation(QByteArrayView type) const;

  void write(QDataStream& out) const;
  bool read(QDataStream& in);
};

// Which members a reading keeps: all of them, or only those with a runtime annotation.
enum class Keep { All, Annotated };

// Reads a class file. False, with a reason, when the bytes are no class file or lie about
// their sizes; the class is left partly filled then.
bool readClass(QByteArrayView bytes, ClassFile& out, QString* error, Keep keep = Keep::All);

// A descriptor's parts: "(ILjava/lang/String;[[I)V" gives parameters {"I",
// "Ljava/lang/String;", "[[I"} and the return "V". False for a malformed descriptor.
bool splitMethodDescriptor(QByteArrayView descriptor, std::vector<QByteArrayView>& parameters,
                           QByteArrayView& returnType);

}  // namespace tf::pack::jvm
